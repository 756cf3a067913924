#pragma once

// PNG files written for the tests with libpng, in a temporary folder of the test run.

#include <string>
#include <vector>

#include "platform/core/String.h"

struct SPngPicture {
    int width = 0;
    int height = 0;
    int bitDepth = 8;
    int colorType = 3; // PNG_COLOR_TYPE_PALETTE
    bool interlaced = false;
    std::vector<unsigned char> palette; // red, green, blue per entry
    // Samples row by row, one byte per sample (packed by the writer for depths below 8; two bytes,
    // big-endian, for 16).
    std::vector<unsigned char> samples;
};

// A fresh folder for one test's files, private to the test process.
CString MakeTestFolder(const char* name);
void RemoveTestFolder(const CString& folder);
// Writes the picture; false when libpng refuses it.
bool WritePng(const CString& path, const SPngPicture& picture);
std::vector<unsigned char> ReadBytes(const CString& path);
void WriteBytes(const CString& path, const std::vector<unsigned char>& bytes);
