#pragma once

// Free helpers that need no window: the program's own paths and identity, string splitting and
// strict number parsing for typed texts, clamping and rounding, and the colour arithmetic of the
// custom-drawn panes. Texts are CP932; every search steps over whole characters.

#include "platform/core/Collections.h"
#include "platform/core/File.h"
#include "platform/core/Geometry.h"

// Paths and process facts.

// The folder of the program file with a trailing "/"; computed on the first call and kept.
CString GetExeFolder();
// The folder of the read-only data ("System", "Module", "manual") with a trailing "/": the
// program's folder when "System" is beside the program (a build tree), else the installed data
// folder found from the program's place (<prefix>/bin/../share/cindel/).
CString GetDataFolder();
// The read-only pictures and texts: the data folder + "System/".
CString GetSystemFolder();
// The full path of the program file.
CString GetExePath();
// The login user's name, "Noname" when the system gives none; it names the per-user folder.
CString GetLoginUserName();
// "%dx%d" of the screen's width and height in pixels (from the host, 1920x1080 without one);
// it names the per-resolution window settings files.
CString GetScreenSizeText();
// The program's build date as "%04d/%02d/%02d"; the month is -1 when the compiler's month name
// is none of the twelve English abbreviations.
CString GetBuildDate();
// The exception's own message, at most 1023 bytes.
CString GetExceptionMessage(const CException& exception);
CString FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
CString IntToString(int value);

// Text.

// Appends to out the parts of text between occurrences of separator (which may be several
// characters long), empty parts included. A text without separator appends itself, an empty
// text one empty part. out is not cleared first.
void SplitString(CStringArray* out, const CString& text, const char* separator);
// The same without the empty parts.
void SplitStringSkipEmpty(CStringArray* out, const CString& text, const char* separator);
// Lenient hexadecimal: every hexadecimal digit (either case) counts, every other character is
// skipped; an empty text gives 0. Digits beyond 32 bits wrap.
int ParseHex(const CString& text);
// Strict hexadecimal: *value accumulates the digits; at the first other character the message
// "16進数の書式が間違っています。" is shown and false returned. An empty text gives 0 and true.
bool ParseHexStrict(const CString& text, int* value);
// True when every character is a single-byte digit, "+" or "-" (any position, any number);
// *value is then the text's leading integer (sign, digits; "1-2" gives 1, "-" gives 0), held to
// the int range. Anything else, double-byte characters included, gives false and leaves *value.
bool ParseIntStrict(const CString& text, int* value);
// The leading integer of a text: leading blanks skipped, an optional sign, then the digits up to
// the first other character; 0 when there are none; held to the int range.
int LeadingInteger(const char* text);
// Maps the full-width letters, digits and ASCII signs (U+FF01 to U+FF5E) and the ideographic
// space to their single-byte forms, so that what was typed with an input method can be parsed.
// Every other character is left as it is.
CString ToHalfWidth(const CString& text);

// Numbers.

// Clamps *value into [low, high]; returns the value it had before.
int ClampInt(int* value, int low, int high);
// A value that is not >= low (a NaN too) becomes low; one above high becomes high.
void ClampFloat(float* value, float low, float high);
// Rounds half away from zero; values beyond the int range are held to it and NaN gives 0.
int RoundToInt(float value);
double PointDistance(const POINT& a, const POINT& b);

// Colours. A palette entry is blue, green, red and a reserved byte in this order; a COLORREF
// holds red in its low byte, then green, then blue.

// Writes blue, green and red into the first three bytes of entry; the fourth is left.
void ColorToRgbQuad(BYTE* entry, COLORREF color);
inline void ColorToRgbQuad(RGBQUAD* entry, COLORREF color) {
    ColorToRgbQuad(&entry->rgbBlue, color);
}
// Blends the entries first..last (inclusive) linearly from one colour to the other, each channel
// truncated; the reserved bytes are left. A single entry takes the first colour; nothing happens
// when last < first.
void FillColorGradient(RGBQUAD* table, int first, int last, COLORREF from, COLORREF to);
// Each channel from x (1 - t) + to x t, truncated and held to 0..255; the reserved byte becomes 0.
void BlendColor(RGBQUAD* out, const RGBQUAD* to, const RGBQUAD* from, float t);
// Hue 0..359, lightness and saturation 0..255, in integer arithmetic.
COLORREF HlsToRgb(int hue, int lightness, int saturation);
// One channel of HlsToRgb for the hue (brought into 0..359 by one step of 360).
int HueToComponent(int m1, int m2, int hue);
