#pragma once

// The handle types of the window and drawing layer. Every handle is an opaque pointer; window
// handles are numbers that are never reused, so a stale one is simply not found.

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

struct HWND__;
using HWND = HWND__*;
struct HDC__;
using HDC = HDC__*;
struct HMENU__;
using HMENU = HMENU__*;
struct HICON__;
using HICON = HICON__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;

// Drawing objects share one base, so that every kind converts to HGDIOBJ as the system's do.
struct SGdiObject;
struct SPenObject;
struct SBrushObject;
struct SFontObject;
struct SBitmapObject;
struct SRegionObject;
using HGDIOBJ = SGdiObject*;
using HPEN = SPenObject*;
using HBRUSH = SBrushObject*;
using HFONT = SFontObject*;
using HBITMAP = SBitmapObject*;
using HRGN = SRegionObject*;

struct SCursorObject;
using HCURSOR = SCursorObject*;

struct SImageListObject;
using HIMAGELIST = SImageListObject*;

using HRESULT = LONG;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr bool SUCCEEDED(HRESULT result) {
    return result >= 0;
}
constexpr bool FAILED(HRESULT result) {
    return result < 0;
}

using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LPCWSTR = const char16_t*;
using WCHAR = char16_t;

// The module instance of the program; the layer has only one.
inline HINSTANCE AfxGetInstanceHandle() {
    return nullptr;
}

using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPPOINT = POINT*;
using LPSIZE = SIZE*;
