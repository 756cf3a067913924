#pragma once

// A child window that owns a drawing surface and shows it: the owner draws into the surface and
// calls Redraw; paints show the surface too.

#include <memory>

#include "platform/gui/Wnd.h"
#include "ui/controls/DibSection.h"

class CDibSectionWnd : public CWnd {
public:
    CDibSectionWnd();
    ~CDibSectionWnd() override;

    // Takes the place of the dialog's control placeholderId, which is hidden.
    BOOL CreateOverControl(int placeholderId, CWnd* parent, int bpp);
    // A visible child of the plain window class with control id 0, and a surface of its size.
    // FALSE when the window cannot be created.
    using CWnd::Create;
    BOOL Create(CRect rect, CWnd* parent, int bpp);
    // Shows the whole surface at once.
    void Redraw();
    CDibSection* GetDib() const { return m_dib.get(); }

protected:
    void OnPaint() override;

private:
    std::unique_ptr<CDibSection> m_dib;
};
