#pragma once

// Owner-drawn combo boxes that draw a picture or a face before each item's text.
// CComboBoxIL: a 16-pixel picture from an image list before the text; the image indices stay
// aligned with the items through adding (also into a sorted box), deleting and resetting.
// CFontComboBox: the installed fonts, each drawn in its own face, scalable ones marked with an
// image when the owner sets one. Both draw the classic way: the picture column on the left
// (17 pixels), the text 2 pixels into the text area, the highlight and focus rectangle on the
// text area only; a disabled box fills everything with the button face and embosses its picture.

#include <vector>

#include "platform/gui/ComboBox.h"
#include "platform/gui/GdiObjects.h"

class CImageList;

class CComboBoxIL : public CComboBox {
public:
    // The left part of an item that holds the picture.
    static constexpr int kImageColumnWidth = 17;

    // The list is not owned.
    void SetImageList(CImageList* images) { m_imageList = images; }
    CImageList* GetImageList() const { return m_imageList; }

    // Adds text with its image (-1: none) and data; returns the index, CB_ERR on failure.
    int AddItem(LPCTSTR text, int image, DWORD itemData);
    // The data of the selected item, or defaultValue when nothing is selected.
    DWORD GetCurSelData(DWORD defaultValue) const;
    // The image of item index, -1 when it has none.
    int GetItemImage(int index) const;
    // These keep the images aligned with the items (a string added without AddItem has no image).
    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    int DeleteString(UINT index);
    void ResetContent();

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

private:
    CImageList* m_imageList = nullptr;
    std::vector<int> m_images;
};

class CFontComboBox : public CComboBox {
public:
    static constexpr int kItemHeight = 25;
    static constexpr int kDroppedWidth = 280;
    static constexpr int kFaceHeight = 20;

    // Scalable faces show image of images (not owned); null shows no image.
    void SetImageList(CImageList* images, int trueTypeImage) {
        m_imageList = images;
        m_trueTypeImage = trueTypeImage;
    }

    // Fills the box with every installed face (item data: its font type), sizes the selection
    // field (0.7875 of the dialog base unit height) and the dropped-down width.
    void PreSubclassWindow() override;
    void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    // What item index (-1: the selection field) shows: the installed face that draws it, which
    // differs from the item's text when that face stands in for a face not installed here.
    CString GetShownText(int index);

private:
    static void FitFieldFace(LPDRAWITEMSTRUCT drawItem, LOGFONT* font, const CString& text);

    CImageList* m_imageList = nullptr;
    int m_trueTypeImage = 0;
};
