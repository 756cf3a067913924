#pragma once

// Static controls: text (wrapped by word unless SS_LEFTNOWORDWRAP or SS_SIMPLE, "&" marking an
// access key unless SS_NOPREFIX), etched lines and frames, bitmaps, and owner-drawn statics. A
// static without SS_NOTIFY lets mouse input through to the window below it, as the system's
// statics are transparent to hit tests; with SS_NOTIFY a click sends STN_CLICKED and a double
// click STN_DBLCLK.

#include "platform/gui/ControlWnd.h"

class QLabel;

class CStatic : public CControlWnd {
public:
    CStatic() = default;

    using CControlWnd::Create;
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);

    // A copy of the bitmap is shown; returns the bitmap set before.
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const { return m_bitmap; }

protected:
    QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& create) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CString GetControlText() const override;
    void SetControlText(const CString& text) override;
    void BindControl() override;

private:
    void ApplyStyle();
    bool Paint(class QPaintEvent* event);

    QLabel* m_label = nullptr;
    HBITMAP m_bitmap = nullptr;
};
