#pragma once

// The picture loader of the user interface: PNG files of the "System" folder into drawing
// surfaces and image lists. Failures are warning lines in the output pane, never message boxes,
// and never end the program: a damaged file gives a warning and false.

#include "platform/core/String.h"
#include "platform/gui/ImageList.h"
#include "ui/controls/DibSection.h"

// (Re)creates surface with the picture's size and fills it: palette pictures (1 to 8 bits) as an
// 8-bit surface with the picture's palette (unused entries black), RGB pictures of 8 bits per
// sample as a 24-bit surface in blue, green, red order. Interlaced pictures are read too.
// Pictures wider or higher than 16384 pixels are refused.
bool LoadPngToDib(const CString& path, CDibSection* surface);

// Loads the picture and fills list with images of cx x cy taken row by row, left to right; the
// pixels of mask become transparent. flags (UINT)-1 chooses 24-bit colour with mask on a 24-bit
// screen, else 32-bit colour with mask.
bool LoadImageListFromPng(CImageList* list, int cx, int cy, UINT flags, const CString& path, COLORREF mask);
