#include "ui/controls/ThemeManager.h"

HTHEME CThemeManager::OpenThemeData(HWND, LPCWSTR) {
    return nullptr;
}
HRESULT CThemeManager::CloseThemeData(HTHEME) {
    return E_FAIL;
}
HRESULT CThemeManager::DrawThemeBackground(HTHEME, HDC, int, int, const RECT*, const RECT*) {
    return E_FAIL;
}
HRESULT CThemeManager::GetThemeBackgroundContentRect(HTHEME, HDC, int, int, const RECT*, RECT*) {
    return E_FAIL;
}
HRESULT CThemeManager::DrawThemeText(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, DWORD, const RECT*) {
    return E_FAIL;
}
BOOL CThemeManager::IsThemeBackgroundPartiallyTransparent(HTHEME, int, int) {
    return FALSE;
}
HRESULT CThemeManager::DrawThemeParentBackground(HWND, HDC, const RECT*) {
    return E_FAIL;
}
HRESULT CThemeManager::DrawThemeIcon(HTHEME, HDC, int, int, const RECT*, HIMAGELIST, int) {
    return E_FAIL;
}
HRESULT CThemeManager::GetThemeTextExtent(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, const RECT*, RECT*) {
    return E_FAIL;
}
HRESULT CThemeManager::GetThemePartSize(HTHEME, HDC, int, int, const RECT*, THEMESIZE, SIZE*) {
    return E_FAIL;
}
HRESULT CThemeManager::GetThemeInt(HTHEME, int, int, int, int*) {
    return E_FAIL;
}
HRESULT CThemeManager::GetThemeMargins(HTHEME, HDC, int, int, int, const RECT*, MARGINS*) {
    return E_FAIL;
}

CThemeManager* GetThemeManager() {
    static CThemeManager manager;
    return &manager;
}
