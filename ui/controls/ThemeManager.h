#pragma once

// Access to the system's visual styles. This platform has none: the manager reports themes as
// unusable, OpenThemeData gives no theme, and every own-drawn control takes its classic path.
// The wrappers keep the shape that the controls call.

#include "platform/gui/DC.h"
#include "platform/gui/ImageList.h"

struct SThemeData;
using HTHEME = SThemeData*;

enum THEMESIZE { TS_MIN, TS_TRUE, TS_DRAW };

struct MARGINS {
    int cxLeftWidth = 0;
    int cxRightWidth = 0;
    int cyTopHeight = 0;
    int cyBottomHeight = 0;
};

class CThemeManager {
public:
    CThemeManager() = default;
    CThemeManager(const CThemeManager&) = delete;
    CThemeManager& operator=(const CThemeManager&) = delete;
    virtual ~CThemeManager() = default;

    BOOL IsThemeUsable() const { return m_themeUsable; }
    BOOL IsVistaOrLater() const { return m_vistaOrLater; }

    // Null: no theme exists.
    HTHEME OpenThemeData(HWND window, LPCWSTR classList);
    // The others answer E_FAIL (FALSE for the transparency question).
    HRESULT CloseThemeData(HTHEME theme);
    HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                const RECT* clip);
    HRESULT GetThemeBackgroundContentRect(HTHEME theme, HDC dc, int part, int state, const RECT* bounds,
                                          RECT* content);
    HRESULT DrawThemeText(HTHEME theme, HDC dc, int part, int state, LPCWSTR text, int count, DWORD flags,
                          DWORD flags2, const RECT* rect);
    BOOL IsThemeBackgroundPartiallyTransparent(HTHEME theme, int part, int state);
    HRESULT DrawThemeParentBackground(HWND window, HDC dc, const RECT* rect);
    HRESULT DrawThemeIcon(HTHEME theme, HDC dc, int part, int state, const RECT* rect, HIMAGELIST images,
                          int image);
    HRESULT GetThemeTextExtent(HTHEME theme, HDC dc, int part, int state, LPCWSTR text, int count,
                               DWORD flags, const RECT* bounds, RECT* extent);
    HRESULT GetThemePartSize(HTHEME theme, HDC dc, int part, int state, const RECT* rect, THEMESIZE size,
                             SIZE* result);
    HRESULT GetThemeInt(HTHEME theme, int part, int state, int property, int* value);
    HRESULT GetThemeMargins(HTHEME theme, HDC dc, int part, int state, int property, const RECT* rect,
                            MARGINS* margins);

private:
    BYTE m_themeUsable = 0;
    BYTE m_vistaOrLater = 0;
};

// The process's manager, made on the first call.
CThemeManager* GetThemeManager();
