#pragma once

// Conversions between the program's CP932 text and the encodings of its edges: UTF-8 for file
// names and readable test output, UTF-16 for the toolkit.
//
// CP932 lacks most characters of the file system's names (accented letters, other scripts,
// emoji) and cannot hold a name that is not valid UTF-8 at all. So that every name survives the
// trip through the program, a character CP932 lacks is kept as the bytes of its UTF-8 form, each
// byte 0x80-0xFF as one character of CP932's user-defined area: 0xF880-0xF8BF for the bytes
// 0x80-0xBF and 0xF980-0xF9BF for 0xC0-0xFF (trail bytes above 0x7F, so that no code that skips
// double-byte characters carelessly can take one for a separator or a letter). The form needs no
// table of its own, so it reads the same after a restart and in every settings file. Reading
// back, a run of such characters that spells one character CP932 lacks becomes that character
// again; any other one stands for its lone byte (a lone surrogate U+DC80-U+DCFF in UTF-16, the
// byte itself in UTF-8). Every CP932 text survives CP932 -> UTF-16 -> CP932 byte for byte.
//
// Bytes that are no CP932 character (a lone lead byte, an unassigned code) become "?".

#include <string>

#include "platform/core/String.h"

// Appends the UTF-8 bytes of one character.
void AppendUtf8(std::string& out, char32_t character);

// Readable forms. The UTF-8 form of a name is its file-system name, bytes that are not UTF-8
// included.
std::string Cp932ToUtf8(const CString& text);
std::u16string Cp932ToUtf16(const CString& text);

// File-system names (and other outside UTF-8 such as device names) into the program: every
// character that does not come back as itself from CP932 is kept in the reversible form, so
// Cp932ToUtf8(Utf8ToCp932(bytes)) == bytes for any bytes without a zero.
CString Utf8ToCp932(const std::string& text);
// The toolkit's text into the program. As Utf8ToCp932, except that the characters Japanese input
// gives where CP932 has a near twin (WAVE DASH for the fullwidth tilde, YEN SIGN for 0x5C, MINUS
// SIGN, EM DASH, DOUBLE VERTICAL LINE, CENT, POUND and NOT signs, OVERLINE) become that twin, as
// typed text always has; lone surrogates U+DC80-U+DCFF become their byte again.
CString Utf16ToCp932(const std::u16string& text);

// A program path (CP932, either separator) as a file-system path (UTF-8, "/" separators).
std::string ToNativePath(const CString& path);
// A file-system path as a program path.
CString FromNativePath(const std::string& path);
