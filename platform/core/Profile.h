#pragma once

// The ini profile functions with the rules the settings files rely on: section and key names
// compare without case, blanks around a value are dropped, one pair of enclosing quotes is
// removed, a missing file, section or key gives the default, a leading UTF-8 byte-order mark is
// skipped. Writers keep every other line of the file (and the mark) byte for byte, end new lines
// with CR LF and save through SaveFileContent. They refuse names and values with a line break and
// keys that would not read back (starting with "[" or ";", or holding "="). Values are CP932
// bytes and are never converted.

#include <functional>

#include "platform/core/String.h"

// Copies the value (or, with a null key, the key names of the section; with a null section,
// the section names, each zero-terminated and the list closed by one more zero) into buffer of
// size bytes. Returns the number of bytes copied without the terminator; a cut value returns
// size - 1 (size - 2 for a cut list).
DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, char* buffer, DWORD size,
                              LPCSTR file);
// The leading decimal integer of the value (optional sign); defaultValue when the key is missing.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file);
// Sets the value; a null value removes the key, a null key removes the section.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
// Binary values: the bytes as hexadecimal digits followed by a one-byte checksum.
BOOL GetPrivateProfileStruct(LPCSTR section, LPCSTR key, void* data, UINT size, LPCSTR file);
BOOL WritePrivateProfileStruct(LPCSTR section, LPCSTR key, const void* data, UINT size, LPCSTR file);

// The whole value without a length limit (convenience for callers that need no buffer).
CString GetProfileValue(const CString& section, const CString& key, const CString& defaultValue,
                        const CString& file);

// For tests that learn which settings the program reads: recorder is called with the file, the
// section and the key of every value read from now on (not for lists of names), on the reading
// thread and under the profile lock, so it must not read or write a profile itself. An empty
// recorder ends the recording.
using ProfileReadRecorder = std::function<void(const char* file, const char* section, const char* key)>;
void SetProfileReadRecorder(ProfileReadRecorder recorder);
