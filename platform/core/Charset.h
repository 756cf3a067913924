#pragma once

// Conversions between the program's CP932 text and the encodings of its edges: UTF-8 for file
// names and readable test output, UTF-16 for the toolkit. Bytes that do not convert become "?".

#include <string>

#include "platform/core/String.h"

std::string Cp932ToUtf8(const CString& text);
CString Utf8ToCp932(const std::string& text);
std::u16string Cp932ToUtf16(const CString& text);
CString Utf16ToCp932(const std::u16string& text);

// A program path (CP932, either separator) as a file-system path (UTF-8, "/" separators).
std::string ToNativePath(const CString& path);
// A file-system path as a program path.
CString FromNativePath(const std::string& path);
