#include "preferences/ConfigSheetEventList03.h"

#include "foundation/IniFile.h"
#include "platform/gui/Button.h"
#include "platform/gui/CommonDialogs.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/ListBox.h"
#include "resources/PreferencesPagesIds.h"
#include "song/EventBase.h"

namespace {

constexpr int kRowHeight = 24;
constexpr const char* kEventListIni = "EventList.ini";

} // namespace

const CConfigSheetEventList03::SRow CConfigSheetEventList03::kRows[17] = {
    {"ノート", 1},
    {"プログラムチェンジ", 2},
    {"コントロールチェンジ", 3},
    {"エクスクルーシブ", 4},
    {"コメント", 5},
    {"歌詞", 11},
    {"キューポイント", 12},
    {"テンポ", 8},
    {"変数代入式", 7},
    {"メジャーリンク", 14},
    {"拍子", 15},
    {"調号", 16},
    {"マーク", 17},
    {"スケール", 18},
    {"コード", 19},
    {"休符", 13},
    {"End of Track", 9},
};

CConfigSheetEventList03::CConfigSheetEventList03() {
    m_templateId = IDD_CONFIG_EVENT_LIST03;
    for (const SRow& row : kRows)
        m_colors.push_back({row.type, EventListColorTable[row.type]});
    CIniFile ini(kEventListIni, CIniFile::kUserFolder);
    m_useDefinitionColors = ini.GetBool("General", "UseXMLColor", true);
}

CConfigSheetEventList03::~CConfigSheetEventList03() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CConfigSheetEventList03::CreatePage(CConfigDlg* dialog) {
    return Create(IDD_CONFIG_EVENT_LIST03, dialog);
}

CListBox* CConfigSheetEventList03::GetList() const {
    return dynamic_cast<CListBox*>(GetDlgItem(IDC_EVENT_COLOR_LIST));
}

BOOL CConfigSheetEventList03::OnInitDialog() {
    CConfigSheet::OnInitDialog();
    dynamic_cast<CButton*>(GetDlgItem(IDC_EVENT_COLOR_USE_DEFINITION))
        ->SetCheck(m_useDefinitionColors ? 1 : 0);
    CListBox* list = GetList();
    list->SetItemHeight(0, kRowHeight);
    for (const SRow& row : kRows)
        list->AddString(row.text);
    return TRUE;
}

void CConfigSheetEventList03::OnMeasureItem(int id, LPMEASUREITEMSTRUCT measureItem) {
    if (id == IDC_EVENT_COLOR_LIST && measureItem) {
        measureItem->itemHeight = kRowHeight;
        return;
    }
    CConfigSheet::OnMeasureItem(id, measureItem);
}

void CConfigSheetEventList03::OnDrawItem(int id, LPDRAWITEMSTRUCT drawItem) {
    if (id != IDC_EVENT_COLOR_LIST || !drawItem || drawItem->itemID >= m_colors.size()) {
        CConfigSheet::OnDrawItem(id, drawItem);
        return;
    }
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const CRect row(drawItem->rcItem);
    const bool selected = (drawItem->itemState & ODS_SELECTED) != 0;
    const bool focused = GetList() && CWnd::GetFocus() == GetList();
    COLORREF back = GetSysColor(COLOR_WINDOW);
    COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    if (selected) {
        back = GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
        text = GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    }
    dc->FillSolidRect(&row, back);
    CRect swatch(row.left, row.top, row.left + 32, row.top + 24);
    swatch.DeflateRect(1, 1);
    CBrush black(RGB(0, 0, 0));
    dc->FrameRect(&swatch, &black);
    swatch.DeflateRect(1, 1);
    dc->FillSolidRect(&swatch, m_colors[drawItem->itemID].color);
    CRect label = row;
    label.left += 35;
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(text);
    dc->DrawText(kRows[drawItem->itemID].text, &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void CConfigSheetEventList03::SetSelectedColor(COLORREF color) {
    const int index = GetList()->GetCurSel();
    if (index < 0 || index >= static_cast<int>(m_colors.size()))
        return;
    m_colors[static_cast<size_t>(index)].color = color;
    GetList()->Invalidate();
}

void CConfigSheetEventList03::ChangeColor() {
    const int index = GetList()->GetCurSel();
    if (index < 0 || index >= static_cast<int>(m_colors.size()))
        return;
    CColorDialog dialog(m_colors[static_cast<size_t>(index)].color, CC_FULLOPEN | CC_RGBINIT, this);
    if (dialog.DoModal() == IDOK)
        SetSelectedColor(dialog.GetColor());
}

BOOL CConfigSheetEventList03::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_EVENT_COLOR_CHANGE && HIWORD(wParam) == BN_CLICKED) {
        ChangeColor();
        return TRUE;
    }
    return CConfigSheet::OnCommand(wParam, lParam);
}

void CConfigSheetEventList03::Apply() {
    const bool use =
        dynamic_cast<CButton*>(GetDlgItem(IDC_EVENT_COLOR_USE_DEFINITION))->GetCheck() == BST_CHECKED;
    CConfigDlg* dialog = GetConfigDlg();
    if (use != m_useDefinitionColors) {
        CIniFile ini(kEventListIni, CIniFile::kUserFolder);
        if (ini.WriteBool("General", "UseXMLColor", use) && dialog)
            dialog->NoteWritten(kEventListIni);
    }
    bool changed = false;
    for (const SEventColor& row : m_colors) {
        changed = changed || EventListColorTable[row.type] != row.color;
        EventListColorTable[row.type] = row.color;
    }
    if (changed) {
        LoadSaveEventListColors(true);
        if (dialog)
            dialog->NoteWritten("EventListColor.dat");
    }
}
