#include "ui/frame/ToolBarChildren.h"

#include "ui/controls/EditInt.h"

#include <climits>

#include "editing/Quantize.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/ToolBar.h"
#include "song/CindelData.h"
#include "song/Track.h"
#include "ui/controls/ButtonDrawing.h"
#include "ui/frame/CustomToolBar.h"
#include "ui/frame/FrameServices.h"
#include "ui/frame/ViewServices.h"

namespace {

constexpr UINT kLabelId = 0xFFFF;
// WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE.
constexpr DWORD kLabelStyle = 0x50000200;
// WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS.
constexpr DWORD kSpinStyle = 0x500000A6;
constexpr int kOwnerDrawFieldHeight = 14;
constexpr int kOwnerDrawItemHeight = 18;
constexpr int kDropDownListHeight = 600;
// Room of the number field and its up-down control beside the label.
constexpr int kEditIntWidth = 53;
// The picture of an owner-drawn item sits left of its text.
constexpr int kItemTextIndent = 17;

// The fonts live as long as the process; they are never deleted, so no window outlives its font.
CFont* MakeToolBarFont() {
    auto* font = new CFont;
    font->CreateFont(12, 0, 0, 0, 400, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "MS UI Gothic");
    return font;
}

CSize MeasureText(CFont* font, const CString& text) {
    if (text.IsEmpty())
        return CSize(0, 0);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(font);
    const CSize size = dc.GetTextExtent(text);
    dc.SelectObject(old);
    return size;
}

// A label window left of a control, over (left, top) .. (left + width, bottom).
std::unique_ptr<CStatic> CreateLabel(const CString& text, const CRect& area, int width, CWnd* toolBar,
                                     CFont* font) {
    auto label = std::make_unique<CStatic>();
    if (!label->Create(text, kLabelStyle, CRect(area.left, area.top, area.left + width, area.bottom), toolBar,
                       kLabelId))
        return nullptr;
    label->SetFont(font);
    return label;
}

void MoveTo(CWnd* window, int x, int y) {
    window->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MoveLabelToSlot(CStatic* label, const CRect& slot) {
    if (label && label->GetSafeHwnd() && !slot.IsRectNull())
        MoveTo(label, slot.left, slot.top);
}

void DestroyIfAlive(CWnd* window) {
    if (window && window->GetSafeHwnd())
        window->DestroyWindow();
}

void EnableIfAlive(CWnd* window, BOOL enable) {
    if (window && window->GetSafeHwnd())
        window->EnableWindow(enable);
}

} // namespace

CFont* GetToolBarComboFont() {
    static CFont* font = MakeToolBarFont();
    return font;
}

CFont* GetToolBarComboLabelFont() {
    static CFont* font = MakeToolBarFont();
    return font;
}

CFont* GetToolBarEditFont() {
    static CFont* font = MakeToolBarFont();
    return font;
}

CFont* GetToolBarEditLabelFont() {
    static CFont* font = MakeToolBarFont();
    return font;
}

// --- CCustomToolBarChild ------------------------------------------------------------------------

void CCustomToolBarChild::Reposition(CWnd*) {}

void CCustomToolBarChild::Enable(BOOL) {}

CString CCustomToolBarChild::GetName() const {
    return CString();
}

BOOL CCustomToolBarChild::IsChildOf(CWnd*) const {
    return FALSE;
}

void CCustomToolBarChild::Destroy() {}

CRect CCustomToolBarChild::GetSlotRect(CWnd* toolBar) const {
    CRect rect(0, 0, 0, 0);
    if (toolBar && toolBar->GetSafeHwnd())
        toolBar->SendMessage(TB_GETITEMRECT, m_slotIndex,
                             reinterpret_cast<LPARAM>(static_cast<RECT*>(&rect)));
    return rect;
}

// --- CCustomToolBarComboBox ---------------------------------------------------------------------

BOOL CCustomToolBarComboBox::Create(RECT rect, CWnd* toolBar) {
    CRect area(rect);
    if (!CComboBox::Create(GetComboStyle(), area, toolBar, GetId()))
        return FALSE;
    if (GetComboStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))
        SetItemHeight(-1, kOwnerDrawFieldHeight);
    SetFont(GetToolBarComboFont());
    const CString label = GetLabel();
    if (!label.IsEmpty()) {
        const int width = MeasureText(GetToolBarComboLabelFont(), label).cx;
        m_label = CreateLabel(label, area, width, toolBar, GetToolBarComboLabelFont());
        area.left += width;
    }
    // Centred on the slot (the toolkit's bars put a margin above their items).
    CRect box;
    GetWindowRect(&box);
    SetWindowPos(nullptr, area.left, area.top + (area.Height() - box.Height()) / 2, area.Width(),
                 kDropDownListHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    if (GetDroppedWidth() > 0)
        SetDroppedWidth(static_cast<UINT>(GetDroppedWidth()));
    return TRUE;
}

void CCustomToolBarComboBox::Reposition(CWnd* toolBar) {
    if (m_label)
        MoveLabelToSlot(m_label.get(), GetSlotRect(toolBar));
}

void CCustomToolBarComboBox::Enable(BOOL enable) {
    EnableIfAlive(this, enable);
    EnableIfAlive(m_label.get(), enable);
}

BOOL CCustomToolBarComboBox::IsChildOf(CWnd* toolBar) const {
    return GetSafeHwnd() && toolBar && GetParent() == toolBar;
}

void CCustomToolBarComboBox::Destroy() {
    DestroyIfAlive(this);
    DestroyIfAlive(m_label.get());
}

// --- CCustomToolBarComboBoxIL -------------------------------------------------------------------

int CCustomToolBarComboBoxIL::AddItem(LPCTSTR text, int image, DWORD itemData) {
    const int index = AddString(text);
    if (index < 0)
        return CB_ERR;
    SetItemData(index, itemData);
    if (static_cast<int>(m_images.size()) <= index)
        m_images.resize(static_cast<size_t>(index) + 1, -1);
    m_images[static_cast<size_t>(index)] = image;
    return index;
}

void CCustomToolBarComboBoxIL::ResetItems() {
    ResetContent();
    m_images.clear();
}

int CCustomToolBarComboBoxIL::GetItemImage(int index) const {
    return index >= 0 && index < static_cast<int>(m_images.size()) ? m_images[static_cast<size_t>(index)]
                                                                   : -1;
}

void CCustomToolBarComboBoxIL::TakeCommandImageList() {
    if (IFrameServices* frame = GetFrameServices())
        m_imageList = &frame->GetImageList();
    else if (CCustomToolBarManager* manager = CCustomToolBarManager::GetInstance())
        m_imageList = manager->GetImageList();
}

void CCustomToolBarComboBoxIL::MeasureItem(LPMEASUREITEMSTRUCT measureItem) {
    measureItem->itemHeight = kOwnerDrawItemHeight;
}

void CCustomToolBarComboBoxIL::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    if (!dc)
        return;
    const CRect item(drawItem->rcItem);
    CRect textRect = item;
    textRect.left += kItemTextIndent;
    const int index = static_cast<int>(drawItem->itemID);
    CString text;
    if (index >= 0)
        GetLBText(index, text);
    else
        GetWindowText(text);
    const bool disabled = (drawItem->itemState & ODS_DISABLED) != 0;
    const bool selected = (drawItem->itemState & ODS_SELECTED) != 0;

    if (disabled)
        dc->FillSolidRect(&item, GetSysColor(COLOR_BTNFACE));
    else
        dc->FillSolidRect(&textRect, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));

    const int image = GetItemImage(index);
    if (index >= 0 && image >= 0 && m_imageList) {
        const CPoint at(item.left, item.top + item.Height() / 2 - 8);
        if (disabled)
            DrawDisabledImage(dc, m_imageList, image, at, 16, 15);
        else
            m_imageList->Draw(dc, image, at, ILD_NORMAL);
    }

    const COLORREF oldColor = dc->SetTextColor(GetSysColor(disabled   ? COLOR_GRAYTEXT
                                                           : selected ? COLOR_HIGHLIGHTTEXT
                                                                      : COLOR_WINDOWTEXT));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CRect shifted = textRect;
    shifted.OffsetRect(2, 0);
    dc->DrawText(text, &shifted, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
    if (selected)
        dc->DrawFocusRect(&textRect);
}

// --- CCustomToolBarEdit -------------------------------------------------------------------------

CSize CCustomToolBarEdit::GetLabelSize() const {
    return MeasureText(GetToolBarEditLabelFont(), GetLabel());
}

BOOL CCustomToolBarEdit::Create(RECT rect, CWnd* toolBar) {
    CRect area(rect);
    const CString label = GetLabel();
    if (!label.IsEmpty()) {
        const int width = GetLabelSize().cx;
        m_label = CreateLabel(label, area, width, toolBar, GetToolBarEditLabelFont());
        area.left += width;
    }
    area.DeflateRect(0, 1);
    if (!CreateEx(WS_EX_CLIENTEDGE, "EDIT", "", GetEditStyle(), area, toolBar, GetId()))
        return FALSE;
    SetFont(GetToolBarEditFont());
    return TRUE;
}

void CCustomToolBarEdit::Reposition(CWnd* toolBar) {
    if (m_label)
        MoveLabelToSlot(m_label.get(), GetSlotRect(toolBar));
}

void CCustomToolBarEdit::Enable(BOOL enable) {
    EnableIfAlive(this, enable);
    EnableIfAlive(m_label.get(), enable);
}

BOOL CCustomToolBarEdit::IsChildOf(CWnd* toolBar) const {
    return GetSafeHwnd() && toolBar && GetParent() == toolBar;
}

void CCustomToolBarEdit::Destroy() {
    DestroyIfAlive(this);
    DestroyIfAlive(m_label.get());
}

// --- CCustomToolBarEditInt ----------------------------------------------------------------------

int CCustomToolBarEditInt::GetWidth() const {
    return GetLabelSize().cx + kEditIntWidth;
}

BOOL CCustomToolBarEditInt::Create(RECT rect, CWnd* toolBar) {
    if (!CCustomToolBarEdit::Create(rect, toolBar))
        return FALSE;
    // The up-down control places itself at the field's right end once it has its buddy.
    if (m_spin.Create(kSpinStyle, CRect(0, 0, 5, 5), toolBar, 0))
        m_spin.SetBuddy(this);
    return TRUE;
}

void CCustomToolBarEditInt::Reposition(CWnd* toolBar) {
    CCustomToolBarEdit::Reposition(toolBar);
    if (!m_spin.GetSafeHwnd())
        return;
    const CRect slot = GetSlotRect(toolBar);
    if (slot.IsRectNull())
        return;
    CRect spin;
    m_spin.GetWindowRect(&spin);
    MoveTo(&m_spin, slot.right - spin.Width(), slot.top + 1);
}

void CCustomToolBarEditInt::Enable(BOOL enable) {
    CCustomToolBarEdit::Enable(enable);
    EnableIfAlive(&m_spin, enable);
}

void CCustomToolBarEditInt::Destroy() {
    CCustomToolBarEdit::Destroy();
    DestroyIfAlive(&m_spin);
}

void CCustomToolBarEditInt::SetValueRange(int value, int min, int max) {
    m_value = value;
    m_initialValue = value;
    m_min = min;
    m_max = max;
    SetTextQuiet(FormatText("%d", value));
    if (m_spin.GetSafeHwnd()) {
        // The up-down control may write its buddy's text; that is not the user's.
        m_ready = 0;
        m_spin.SetRange32(min, max);
        m_spin.SetPos32(value);
        m_ready = 1;
    }
}

void CCustomToolBarEditInt::SetTextQuiet(const CString& text) {
    m_ready = 0;
    SetWindowText(text);
    m_ready = 1;
}

void CCustomToolBarEditInt::SetValue(int value, BOOL skipIfSame) {
    if (skipIfSame && value == m_value)
        return;
    m_value = value;
    SetTextQuiet(FormatText("%d", value));
}

BOOL CCustomToolBarEditInt::OnChange() {
    if (!m_ready)
        return FALSE;
    return ApplyIntFieldText(*this, m_min, m_max, &m_value,
                             [this](const CString& text) { SetTextQuiet(text); })
               ? TRUE
               : FALSE;
}

void CCustomToolBarEditInt::OnRButtonDown(UINT flags, CPoint point) {
    CCustomToolBarEdit::OnRButtonDown(flags, point);
    m_drag.Begin(*this, point, m_value);
}

void CCustomToolBarEditInt::OnMouseMove(UINT flags, CPoint point) {
    m_drag.WriteValueAt(*this, point, flags);
    CCustomToolBarEdit::OnMouseMove(flags, point);
}

void CCustomToolBarEditInt::OnRButtonUp(UINT, CPoint) {
    // No default handling: the field shows no context menu.
    m_drag.End(*this);
}

void CCustomToolBarEditInt::OnRButtonDblClk(UINT, CPoint) {
    SetWindowText(FormatText("%d", m_initialValue));
}

// --- CTrackComboBox -----------------------------------------------------------------------------

std::unique_ptr<CCustomToolBarChild> CTrackComboBox::CreateInstance() const {
    return std::make_unique<CTrackComboBox>();
}

CString CTrackComboBox::GetName() const {
    return "カレントトラック";
}

void CTrackComboBox::Refill() {
    if (!GetSafeHwnd())
        return;
    TakeCommandImageList();
    ResetItems();
    IViewServices* view = GetViewServices();
    CCindelData* song = view ? view->GetData() : nullptr;
    if (!song)
        return;
    for (int i = 0; i < song->GetTrackCount(); ++i) {
        if (const CTrack* track = song->GetTrack(i))
            AddItem(track->GetDisplayName(true), track->GetIconIndex(), 0);
    }
}

// --- CVelocityEdit, CGateEdit -------------------------------------------------------------------

std::unique_ptr<CCustomToolBarChild> CVelocityEdit::CreateInstance() const {
    return std::make_unique<CVelocityEdit>();
}

CString CVelocityEdit::GetName() const {
    return "デフォルトベロシティ";
}

CString CVelocityEdit::GetLabel() const {
    return "Vel: ";
}

BOOL CVelocityEdit::Create(RECT rect, CWnd* toolBar) {
    if (!CCustomToolBarEditInt::Create(rect, toolBar))
        return FALSE;
    SetValueRange(100, 1, 127);
    return TRUE;
}

std::unique_ptr<CCustomToolBarChild> CGateEdit::CreateInstance() const {
    return std::make_unique<CGateEdit>();
}

CString CGateEdit::GetName() const {
    return "デフォルトゲート";
}

CString CGateEdit::GetLabel() const {
    return "Gate: ";
}

BOOL CGateEdit::Create(RECT rect, CWnd* toolBar) {
    if (!CCustomToolBarEditInt::Create(rect, toolBar))
        return FALSE;
    SetValueRange(100, 1, 65535);
    return TRUE;
}

// --- CQuantizeComboBox --------------------------------------------------------------------------

std::unique_ptr<CCustomToolBarChild> CQuantizeComboBox::CreateInstance() const {
    return std::make_unique<CQuantizeComboBox>();
}

CString CQuantizeComboBox::GetName() const {
    return "クォンタイズ";
}

BOOL CQuantizeComboBox::Create(RECT rect, CWnd* toolBar) {
    if (!CCustomToolBarComboBoxIL::Create(rect, toolBar))
        return FALSE;
    TakeCommandImageList();
    AddRows();
    return TRUE;
}

void CQuantizeComboBox::AddRows() {
    for (int position = 0; position < kQuantizeRowCount; ++position) {
        const int row = GetQuantizeRowAt(position);
        AddItem(QuantizeGrid[row].name, GetQuantizeIcon(row), static_cast<DWORD>(row));
    }
}

void CQuantizeComboBox::Refill() {
    if (!GetSafeHwnd())
        return;
    const int selected = GetCurSel();
    const int row = selected >= 0 ? static_cast<int>(GetItemData(selected)) : -1;
    ResetItems();
    AddRows();
    for (int i = 0; i < GetCount(); ++i) {
        if (static_cast<int>(GetItemData(i)) == row) {
            SetCurSel(i);
            break;
        }
    }
}
