#pragma once

// The performance dialogs: low-load performance, play position, playing time and scroll amount.

#include "platform/core/Types.h"

// --- Low load performance ------------------------------------------------------------------------
constexpr UINT IDD_PERFORM_ONLY = 160;
constexpr int IDC_PERFORM_ONLY_PLAY = 1113;
constexpr int IDC_PERFORM_ONLY_STOP = 1114;

// --- Designation of performance position ---------------------------------------------------------
constexpr UINT IDD_PERFORM_TICK = 328;
constexpr int IDC_PERFORM_TICK_POSITION = 1019;
constexpr int IDC_PERFORM_TICK_TRACK = 1101;
constexpr int IDC_PERFORM_TICK_APPLY = 1206;

// --- Playing time --------------------------------------------------------------------------------
constexpr UINT IDD_PERFORM_TIME = 159;
constexpr int IDC_PERFORM_TIME_PLAY_POSITION = 1108;
constexpr int IDC_PERFORM_TIME_OVERALL = 1109;
constexpr int IDC_PERFORM_TIME_RANGE = 1110;
constexpr int IDC_PERFORM_TIME_MINUTES = 1111;
constexpr int IDC_PERFORM_TIME_MINUTES_SPIN = 1112;
constexpr int IDC_PERFORM_TIME_SECONDS = 1113;
constexpr int IDC_PERFORM_TIME_SECONDS_SPIN = 1114;
constexpr int IDC_PERFORM_TIME_MEASURE = 1028;

// --- Setting scroll amount -----------------------------------------------------------------------
constexpr UINT IDD_SCROLL_CONFIG = 291;
constexpr int IDC_SCROLL_CONFIG_VERTICAL = 1362;
constexpr int IDC_SCROLL_CONFIG_VERTICAL_SPIN = 1363;
constexpr int IDC_SCROLL_CONFIG_HORIZONTAL = 1364;
constexpr int IDC_SCROLL_CONFIG_HORIZONTAL_SPIN = 1365;
