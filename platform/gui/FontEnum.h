#pragma once

// The installed fonts, one entry per face name as the font dialogs list them. Every face the
// font system can scale to any size is reported as TRUETYPE_FONTTYPE (outline fonts: TrueType,
// OpenType, Type 1); a bitmap face is RASTER_FONTTYPE. Faces whose names cannot be written in the
// program's code page, or do not fit a LOGFONT's face name, are left out: a font could not be
// chosen by such a name.

#include "platform/core/String.h"
#include "platform/gui/Gdi.h"

constexpr DWORD RASTER_FONTTYPE = 0x0001;
constexpr DWORD DEVICE_FONTTYPE = 0x0002;
constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;

// Called once per face with its LOGFONT (face name, charset, pitch), a TEXTMETRIC of its
// regular style at 16 pixels, and its type; enumeration stops when it returns 0.
using FONTENUMPROC = int (*)(const LOGFONT* font, const TEXTMETRIC* metrics, DWORD fontType, LPARAM data);

// Enumerates every face (face null or empty) or only the faces named face (compared without
// regard to case). dc may be null. Returns the last value proc returned, 0 when nothing matched.
int EnumFonts(HDC dc, LPCTSTR face, FONTENUMPROC proc, LPARAM data);

// The installed face that text asked for in face is drawn with: face itself when it is
// installed, else the face that stands in for it (a Japanese face of the other platform is
// drawn with an installed Japanese face). Empty for an empty face.
CString GetDrawnFaceName(const CString& face);
