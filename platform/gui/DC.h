#pragma once

// Device contexts: CDC over a memory bitmap (CreateCompatibleDC), and CPaintDC and CClientDC
// over a window's client area. Drawing is done by the layer on plain memory, without
// antialiasing except for text on surfaces of more than 8 bits; on an 8-bit surface every
// primitive writes exactly the palette index that its colour resolves to (the nearest entry of
// the colour table, or the index of a PALETTEINDEX colour). Coordinates are logical pixels;
// the window and viewport origins move them.

#include <memory>

#include "platform/core/String.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/Messages.h"

class CWnd;

class CDC {
public:
    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    BOOL Attach(HDC dc);
    HDC Detach();
    // A memory device context compatible with dc (or the screen); it holds a 1 x 1 bitmap
    // until another is selected.
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    // The wrapper that owns dc, else a borrowed one that lives as long as dc.
    static CDC* FromHandle(HDC dc);

    // Objects. Each returns the object of the same kind that was selected before.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    CGdiObject* SelectObject(CGdiObject* object);
    HGDIOBJ SelectObject(HGDIOBJ object);
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    // Attributes.
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    int SetROP2(int mode);
    int GetROP2() const;
    UINT SetTextAlign(UINT flags);
    UINT GetTextAlign() const;
    int SetStretchBltMode(int mode);
    CPoint SetBrushOrg(int x, int y);
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    CPoint OffsetViewportOrg(int dx, int dy);
    CPoint GetViewportOrg() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CPoint GetWindowOrg() const;
    // Saves every attribute, the selected objects and the clip region; returns the level (from 1).
    int SaveDC();
    // A positive level restores that save and drops later ones; -1 restores the last one.
    BOOL RestoreDC(int savedDC);
    int GetDeviceCaps(int index) const;

    // Clipping (logical coordinates). The region results are NULLREGION, SIMPLEREGION or
    // COMPLEXREGION.
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(LPCRECT rect) {
        return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom);
    }
    int ExcludeClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(LPCRECT rect) {
        return ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom);
    }
    // A null region removes the clip region; the region is taken in device coordinates.
    int SelectClipRgn(CRgn* region);
    int GetClipBox(LPRECT rect) const;
    BOOL PtVisible(int x, int y) const;
    BOOL RectVisible(LPCRECT rect) const;

    // Lines and figures with the selected pen (outline) and brush (inside). Lines leave out
    // their last point; rectangles exclude their right and bottom edges.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    CPoint GetCurrentPosition() const;
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    BOOL Polyline(const POINT* points, int count);
    BOOL Polygon(const POINT* points, int count);
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(LPCRECT rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(LPCRECT rect) { return Ellipse(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL RoundRect(int left, int top, int right, int bottom, int width, int height);

    // Fills.
    void FillRect(LPCRECT rect, CBrush* brush);
    // Fills with a colour; as the framework's, it leaves the colour as the background colour.
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FrameRect(LPCRECT rect, CBrush* brush);
    void InvertRect(LPCRECT rect);
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags);
    void DrawFocusRect(LPCRECT rect);
    BOOL DrawFrameControl(LPRECT rect, UINT type, UINT state);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);

    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF SetPixel(POINT point, COLORREF color) { return SetPixel(point.x, point.y, color); }
    BOOL SetPixelV(int x, int y, COLORREF color);
    COLORREF GetPixel(int x, int y) const;

    // Blits convert through the colour tables: 8-bit to 8-bit copies indices, 8-bit to more
    // bits looks the colours up, more bits to 8-bit takes the nearest entry.
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight, DWORD rop);

    // Text in CP932. The selected font, the text colour, and in OPAQUE mode the background
    // colour behind each line.
    BOOL TextOut(int x, int y, LPCTSTR text, int count);
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, const int* spacing);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, const int* spacing) {
        return ExtTextOut(x, y, options, rect, text, static_cast<UINT>(text.GetLength()), spacing);
    }
    // Returns the height of the text; with DT_CALCRECT only measures, widening or narrowing rect
    // to the text.
    int DrawText(LPCTSTR text, int count, LPRECT rect, UINT format);
    int DrawText(const CString& text, LPRECT rect, UINT format) {
        return DrawText(text, text.GetLength(), rect, format);
    }
    CSize GetTextExtent(LPCTSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    CSize GetOutputTextExtent(LPCTSTR text, int count) const { return GetTextExtent(text, count); }
    CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
    BOOL GetTextMetrics(LPTEXTMETRIC metrics) const;

    HDC m_hDC = nullptr;

protected:
    bool m_ownsDC = false;
};

// The device context of a WM_PAINT handler: it covers the window's update region, erases it
// when asked, and shows what was drawn when it is destroyed.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;

protected:
    HWND m_hWnd = nullptr;
};

// A device context for drawing into a window's client area at any time; what was drawn is shown
// when it is destroyed.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* window);
    ~CClientDC() override;

protected:
    HWND m_hWnd = nullptr;
};

using CWindowDC = CClientDC;

// Free forms of the text calls, for code that holds a device context handle.
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);
BOOL InvertRect(HDC dc, LPCRECT rect);
