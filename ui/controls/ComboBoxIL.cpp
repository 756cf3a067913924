#include "ui/controls/ComboBoxIL.h"

#include <algorithm>
#include <cstring>

#include "platform/gui/Dialog.h"
#include "platform/gui/FontEnum.h"
#include "platform/gui/ImageList.h"
#include "ui/controls/ButtonDrawing.h"

namespace {

// The selection field (item -1) shows the window text.
CString ItemText(CComboBox& box, int index) {
    CString text;
    if (index >= 0)
        box.GetLBText(index, text);
    else
        box.GetWindowText(text);
    return text;
}

// The background, colours, text and focus rectangle of an item, as both boxes draw them;
// textFont (null: the box's font) draws text.
void DrawItemBody(LPDRAWITEMSTRUCT drawItem, CFont* textFont, const CString& text) {
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    if (!dc)
        return;
    const CRect item(drawItem->rcItem);
    CRect textArea = item;
    textArea.left += CComboBoxIL::kImageColumnWidth;
    const bool disabled = (drawItem->itemState & ODS_DISABLED) != 0;
    const bool selected = (drawItem->itemState & ODS_SELECTED) != 0;
    if (disabled)
        dc->FillSolidRect(&item, GetSysColor(COLOR_BTNFACE));
    else
        dc->FillSolidRect(&textArea, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const COLORREF oldColor = dc->SetTextColor(GetSysColor(disabled   ? COLOR_GRAYTEXT
                                                           : selected ? COLOR_HIGHLIGHTTEXT
                                                                      : COLOR_WINDOWTEXT));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CFont* oldFont = textFont ? dc->SelectObject(textFont) : nullptr;
    CRect textRect = textArea;
    textRect.left += 2;
    dc->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (oldFont)
        dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
    if (selected)
        dc->DrawFocusRect(&textArea);
}

} // namespace

// --- CComboBoxIL ----------------------------------------------------------------------------------

int CComboBoxIL::AddItem(LPCTSTR text, int image, DWORD itemData) {
    const int index = AddString(text);
    if (index < 0)
        return index;
    SetItemData(index, itemData);
    m_images[static_cast<size_t>(index)] = image;
    return index;
}

int CComboBoxIL::AddString(LPCTSTR text) {
    const int index = CComboBox::AddString(text);
    if (index >= 0)
        m_images.insert(m_images.begin() + std::min<size_t>(static_cast<size_t>(index), m_images.size()), -1);
    return index;
}

int CComboBoxIL::InsertString(int index, LPCTSTR text) {
    const int inserted = CComboBox::InsertString(index, text);
    if (inserted >= 0)
        m_images.insert(m_images.begin() + std::min<size_t>(static_cast<size_t>(inserted), m_images.size()),
                        -1);
    return inserted;
}

DWORD CComboBoxIL::GetCurSelData(DWORD defaultValue) const {
    const int selected = GetCurSel();
    return selected < 0 ? defaultValue : static_cast<DWORD>(GetItemData(selected));
}

int CComboBoxIL::GetItemImage(int index) const {
    return index >= 0 && index < static_cast<int>(m_images.size()) ? m_images[static_cast<size_t>(index)]
                                                                   : -1;
}

int CComboBoxIL::DeleteString(UINT index) {
    const int left = CComboBox::DeleteString(index);
    if (left >= 0 && index < m_images.size())
        m_images.erase(m_images.begin() + static_cast<std::ptrdiff_t>(index));
    return left;
}

void CComboBoxIL::ResetContent() {
    CComboBox::ResetContent();
    m_images.clear();
}

void CComboBoxIL::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    DrawItemBody(drawItem, nullptr, ItemText(*this, static_cast<int>(drawItem->itemID)));
    const int index = static_cast<int>(drawItem->itemID);
    const int image = GetItemImage(index);
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    if (!dc || index < 0 || image < 0 || !m_imageList)
        return;
    const CRect item(drawItem->rcItem);
    const CPoint at(item.left, item.top + item.Height() / 2 - 8);
    if (drawItem->itemState & ODS_DISABLED)
        DrawDisabledImage(dc, m_imageList, image, at, 16, 15);
    else
        m_imageList->Draw(dc, image, at, ILD_NORMAL);
}

// --- CFontComboBox --------------------------------------------------------------------------------

namespace {

int AddFace(const LOGFONT* font, const TEXTMETRIC*, DWORD fontType, LPARAM data) {
    auto* box = reinterpret_cast<CFontComboBox*>(data);
    const int index = box->AddString(font->lfFaceName);
    if (index >= 0)
        box->SetItemData(index, fontType);
    return 1;
}

} // namespace

void CFontComboBox::PreSubclassWindow() {
    CComboBox::PreSubclassWindow();
    EnumFonts(nullptr, nullptr, AddFace, reinterpret_cast<LPARAM>(this));
    const int baseHeight = HIWORD(static_cast<DWORD>(GetDialogBaseUnits()));
    SetItemHeight(-1, static_cast<UINT>(baseHeight * 0.7875));
    SetDroppedWidth(kDroppedWidth);
}

void CFontComboBox::MeasureItem(LPMEASUREITEMSTRUCT measureItem) {
    measureItem->itemHeight = kItemHeight;
}

CString CFontComboBox::GetShownText(int index) {
    // The item keeps the face as stored; the user sees the face its text is drawn in.
    const CString face = ItemText(*this, index);
    const CString drawn = GetDrawnFaceName(face);
    return drawn.IsEmpty() ? face : drawn;
}

// The selection field is smaller than a list row: the face is drawn as large as the field's
// height allows, and smaller where the name would not fit its width.
void CFontComboBox::FitFieldFace(LPDRAWITEMSTRUCT drawItem, LOGFONT* font, const CString& text) {
    const CRect item(drawItem->rcItem);
    font->lfHeight = std::clamp(static_cast<int>(item.Height()), 1, kFaceHeight);
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    CFont trial;
    if (!dc || text.IsEmpty() || !trial.CreateFontIndirect(font))
        return;
    CFont* old = dc->SelectObject(&trial);
    const int width = dc->GetTextExtent(text).cx;
    if (old)
        dc->SelectObject(old);
    // The text starts 2 pixels into the area beside the image column.
    const int room = item.Width() - CComboBoxIL::kImageColumnWidth - 4;
    if (width > room && width > 0 && room > 0)
        font->lfHeight = std::max(8, static_cast<int>(font->lfHeight * static_cast<long long>(room) / width));
}

void CFontComboBox::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    const int index = static_cast<int>(drawItem->itemID);
    CFont face;
    CFont* textFont = nullptr;
    if (index >= 0) {
        LOGFONT font;
        font.lfHeight = kFaceHeight;
        font.lfWeight = FW_NORMAL;
        font.lfCharSet = DEFAULT_CHARSET;
        CString name;
        GetLBText(index, name);
        std::strncpy(font.lfFaceName, name.GetString(), LF_FACESIZE - 1);
        if (drawItem->itemState & ODS_COMBOBOXEDIT)
            FitFieldFace(drawItem, &font, GetShownText(index));
        if (face.CreateFontIndirect(&font))
            textFont = &face;
    }
    DrawItemBody(drawItem, textFont, GetShownText(index));
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    if (!dc || index < 0 || !m_imageList || !(GetItemData(index) & TRUETYPE_FONTTYPE))
        return;
    const CRect item(drawItem->rcItem);
    int cx = 16;
    int cy = 16;
    m_imageList->GetIconSize(&cx, &cy);
    m_imageList->Draw(dc, m_trueTypeImage, CPoint(item.left + 1, item.top + (item.Height() - cy) / 2),
                      ILD_NORMAL);
}
