#pragma once

// Song positions and lengths typed as text. A position is "measure:beat:tick" while the view
// shows beats ("UseBeat"), else "measure:tick"; "." and "," count as ":". Every part is a formula
// of the song's variables, so "2*2:1:0" is the start of measure 4. Measures and beats count from
// 1, ticks from 0. The functions keep no state and read the song and the setting through
// CCindelAccessor.
//
// A part whose value is negative counts as 0 and a fraction is cut towards zero. A part fails
// when it does not evaluate, when its value does not fit an int, or when the position it leads
// to lies outside the int tick range: a failing measure part fails the whole text, a later one
// ends the reading with what was computed before it. Parts are not bounded otherwise: a tick
// beyond its beat runs on into the next beats, a beat of 0 goes one beat back.

#include "platform/core/Collections.h"
#include "platform/core/String.h"

// Appends the parts of text between the separators to parts, empty ones included (an empty text
// gives one empty part).
void SplitTimeText(CStringArray* parts, const CString& text);
// Evaluates text as a formula: on success *value is the result cut towards zero, 0 when it is
// negative. On failure *value is unchanged and, with showError, the reason is shown in a message
// box ("構文が間違っています。" for an empty or malformed text or a value beyond the int range).
bool EvaluateNumberText(const CString& text, int* value, bool showError);
// A position text to a tick. False, with *tick unchanged, when there is no song or the measure
// part fails (an empty text included); the message box of showError is that of the first part
// that fails.
bool ParseTimeText(int* tick, const CString& text, bool showError);
// A length text to ticks, in the time signature in force at startTick: whole measures, then (with
// "UseBeat") a beat counted from 1 and ticks, or (without) ticks. False, with *length unchanged,
// when the measure part fails. Never shows a message.
bool ParseLengthText(int startTick, int* length, const CString& text);
