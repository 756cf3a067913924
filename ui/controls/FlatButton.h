#pragma once

// The flat tool button of the panes, bars and preset rows: an image from an image list or a
// text, no frame until the pointer is over it (then a raised frame), sunken while pressed or
// checked, with an optional tooltip. Quick repeated clicks all count as clicks. Drawn as a
// toolbar button of the visual style when one is available, else in the classic 3-D colours.

#include <memory>

#include "platform/gui/Button.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/ToolTipCtrl.h"
#include "ui/controls/ThemeManager.h"

class CFlatButton : public CButton {
public:
    // Style bits.
    static constexpr BYTE kStyleImage = 0x01;
    static constexpr BYTE kStyleText = 0x02;
    // The raised frame is always shown (and, without a theme, there is no hover effect).
    static constexpr BYTE kStyleAlwaysRaised = 0x04;
    // The arrow cursor over the button, whatever the parent shows.
    static constexpr BYTE kStyleArrowCursor = 0x08;

    // Text alignments: 0 left or top, 1 centre, 2 right or bottom.
    static constexpr BYTE kAlignNear = 0;
    static constexpr BYTE kAlignCenter = 1;
    static constexpr BYTE kAlignFar = 2;

    CFlatButton() = default;
    ~CFlatButton() override;

    // Takes over the dialog's control ctlId and shows image of images (the list is not copied and
    // must outlive the button). FALSE when there is no such control or the list has no image.
    BOOL SubclassWithImage(UINT ctlId, CDialog* parent, CImageList* images, int image);
    BOOL CreateWithImage(CRect rect, CWnd* parent, UINT id, CImageList* images, int image);
    BOOL CreateWithText(CString text, CRect rect, CWnd* parent, UINT id, BYTE hAlign, BYTE vAlign);

    // Replaces the style bits; owners add kStyleAlwaysRaised and kStyleArrowCursor to the mode.
    void SetStyle(BYTE style) { m_flatStyle = style; }
    BYTE GetFlatStyle() const { return m_flatStyle; }
    // Shown pressed while checked; a checked button never becomes hot.
    void SetChecked(BOOL checked);
    BOOL IsChecked() const { return m_checked != 0; }
    BOOL IsHot() const { return m_hot != 0; }
    int GetImage() const { return m_image; }
    // Replaces the tooltip by one that shows text over the whole button.
    void SetToolTip(LPCTSTR text);
    const CToolTipCtrl* GetToolTip() const { return m_toolTip.get(); }

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    BOOL PreTranslateMessage(MSG* message) override;

protected:
    void OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnMouseLeave() override;

private:
    BOOL TakeImage(CImageList* images, int image);
    void DrawCaption(CDC* dc, const CRect& rect, int shiftX, int shiftY, bool disabled);
    void DrawThemed(CDC* dc, const CRect& rect, bool pressed, bool disabled);
    void DrawClassic(CDC* dc, const CRect& rect, bool pressed, bool disabled);

    BYTE m_flatStyle = kStyleImage;
    CImageList* m_images = nullptr;
    int m_image = 0;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    BYTE m_hot = 0;
    BYTE m_leaveTracking = 0;
    BYTE m_checked = 0;
    BYTE m_hAlign = kAlignCenter;
    BYTE m_vAlign = kAlignCenter;
    std::unique_ptr<CToolTipCtrl> m_toolTip;
    HTHEME m_theme = nullptr;
};
