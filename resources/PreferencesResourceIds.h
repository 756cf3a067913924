#pragma once

// Ids of the program dialogs of the preferences subsystem: the problem report and the
// instrument-definition information.

#include "platform/core/Types.h"

// The problem report: the template text and its copy button.
constexpr UINT IDD_BUG_REPORT = 158;
constexpr int IDC_BUG_REPORT_COPY = 1106;
constexpr int IDC_BUG_REPORT_TEXT = 1107;

// The definition information: the file list, the selected file's facts, its two open buttons,
// its macro list and its value tables.
constexpr UINT IDD_MODULE_FILE_INFO = 267;
constexpr int IDC_MODULE_INFO_FILES = 1207;
constexpr int IDC_MODULE_INFO_OPEN = 1209;
constexpr int IDC_MODULE_INFO_OPEN_TEXT = 1210;
constexpr int IDC_MODULE_INFO_MACROS = 1211;
constexpr int IDC_MODULE_INFO_PATH = 1212;
constexpr int IDC_MODULE_INFO_WEBSITE = 1213;
constexpr int IDC_MODULE_INFO_VERSION = 1214;
constexpr int IDC_MODULE_INFO_CREATOR = 1215;
constexpr int IDC_MODULE_INFO_NAME = 1216;
constexpr int IDC_MODULE_INFO_TABLES = 1219;
constexpr int IDC_MODULE_INFO_VALUES = 1220;
