#pragma once

// A push button with an image-list icon in front of its caption, drawn as a themed push button
// when a visual style is available, else with the classic 3-D frame.

#include <string>

#include "platform/gui/Button.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ImageList.h"
#include "ui/controls/ThemeManager.h"

class CIconButton : public CButton {
public:
    CIconButton() = default;
    ~CIconButton() override;

    // Takes over the dialog's control ctlId (FALSE when there is none), then SetImage.
    BOOL SubclassWithImage(CDialog* parent, UINT ctlId, CImageList* images, int image);
    // The list is not copied and must outlive the button; without a list only the caption shows.
    void SetImage(CImageList* images, int image);
    int GetImage() const { return m_image; }
    BOOL IsHot() const { return m_hot != 0; }

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

protected:
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnMouseLeave() override;

private:
    void DrawThemed(CDC* dc, const CRect& rect, UINT state);
    void DrawClassic(CDC* dc, const CRect& rect, UINT state);

    CImageList* m_images = nullptr;
    int m_image = 0;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    // The caption as it was when the button was taken over: CP932 for the classic drawing,
    // UTF-16 for the visual style's.
    CString m_caption;
    std::u16string m_wideCaption;
    BYTE m_leaveTracking = 0;
    BYTE m_hot = 0;
    HTHEME m_theme = nullptr;
};
