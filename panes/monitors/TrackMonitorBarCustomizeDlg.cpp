#include "panes/monitors/TrackMonitorBarCustomizeDlg.h"

#include <algorithm>

#include "panes/monitors/PlayMonitorSheet.h"
#include "panes/monitors/TrackMonitorBar.h"
#include "platform/core/MessageSink.h"
#include "platform/gui/CommonDialogs.h"
#include "resources/ResourceIds.h"
#include "resources/TrackMonitorResourceIds.h"
#include "ui/frame/FrameServices.h"

namespace {

constexpr const char* kModeTexts[3] = {
    "左クリックで+1、右クリックで-1",
    "左クリックで-1、右クリックで+1",
    "右ボタン上下ドラッグで補正、右ダブルクリックで0、左ダブルクリックでイベント挿入",
};

CString ReplaceAll(CString text, const CString& from, const CString& to) {
    std::string value = text.Str();
    const std::string what = from.Str();
    const std::string with = to.Str();
    for (size_t at = value.find(what); at != std::string::npos; at = value.find(what, at + with.size()))
        value.replace(at, what.size(), with);
    return CString(value.c_str());
}

} // namespace

// --- Part descriptions --------------------------------------------------------------------------

CString CTrackMonitorBarCustomizeDlg::SPartInfo::Encode() const {
    return FormatText("%d,%d,%s,%d,%d", type, width, ReplaceAll(label, ",", "__COMMA__").GetString(),
                      static_cast<int>(color), controller);
}

bool CTrackMonitorBarCustomizeDlg::SPartInfo::Decode(const CString& text) {
    std::vector<std::string> fields;
    std::string value = text.Str();
    size_t start = 0;
    for (;;) {
        const size_t comma = value.find(',', start);
        fields.push_back(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    if (fields.size() != 5)
        return false;
    auto number = [](const std::string& field) { return static_cast<long long>(std::atoll(field.c_str())); };
    type = static_cast<BYTE>(std::clamp<long long>(number(fields[0]), 1, 5));
    // The instrument and keyboard parts have a fixed width of their own, which is kept.
    const bool fixedWidth =
        type == CTrackMonitorPart::kTypeInstrument || type == CTrackMonitorPart::kTypeKeyboard;
    width = static_cast<int>(fixedWidth ? std::clamp<long long>(number(fields[1]), 0, 1024)
                                        : std::clamp<long long>(number(fields[1]), 1, 128));
    label = ReplaceAll(CString(fields[2].c_str()), "__COMMA__", ",");
    color = static_cast<COLORREF>(number(fields[3])) & 0xFFFFFF;
    controller = static_cast<BYTE>(std::clamp<long long>(number(fields[4]), 0, 127));
    return true;
}

CTrackMonitorBarCustomizeDlg::SPartInfo
CTrackMonitorBarCustomizeDlg::SPartInfo::FromPart(CTrackMonitorPart* part) {
    SPartInfo info;
    info.type = static_cast<BYTE>(part->GetType());
    info.width = part->GetWidth();
    part->ExchangeLabel(FALSE, &info.label);
    part->ExchangeColor(FALSE, &info.color);
    info.controller = static_cast<BYTE>(part->GetController());
    return info;
}

std::unique_ptr<CTrackMonitorPart> CTrackMonitorBarCustomizeDlg::SPartInfo::CreatePart() const {
    auto part = CTrackMonitorPart::CreatePart(type);
    if (!part)
        part = CTrackMonitorPart::CreatePart(CTrackMonitorPart::kTypeInstrument);
    COLORREF newColor = color;
    CString newLabel = label;
    int newWidth = width;
    part->ExchangeColor(TRUE, &newColor);
    part->ExchangeLabel(TRUE, &newLabel);
    part->ExchangeWidth(TRUE, &newWidth);
    if (type == CTrackMonitorPart::kTypeControlChange)
        part->SetController(controller);
    return part;
}

// --- Presets ------------------------------------------------------------------------------------

CString CTrackMonitorBarCustomizeDlg::CheckPartCount(int count) {
    if (count <= 0)
        return "１つ以上のパーツが必要です。";
    if (count > kMaxParts)
        return "パーツが多すぎです。";
    return CString();
}

void CTrackMonitorBarCustomizeDlg::WriteParts(CIniFile* ini, LPCTSTR section,
                                              const std::vector<SPartInfo>& parts) {
    ini->WriteInt(section, "Count", static_cast<int>(parts.size()));
    for (size_t index = 0; index < parts.size(); ++index)
        ini->WriteString(section, FormatText("Data%03d", static_cast<int>(index)), parts[index].Encode());
}

std::vector<CTrackMonitorBarCustomizeDlg::SPartInfo>
CTrackMonitorBarCustomizeDlg::ReadParts(CIniFile* ini, LPCTSTR section) {
    std::vector<SPartInfo> parts;
    const int count = std::clamp(ini->GetInt(section, "Count", 0), 0, kMaxParts);
    for (int index = 0; index < count; ++index) {
        SPartInfo info;
        if (info.Decode(ini->GetString(section, FormatText("Data%03d", index), "")))
            parts.push_back(info);
    }
    return parts;
}

// --- The dialog ---------------------------------------------------------------------------------

CTrackMonitorBarCustomizeDlg::CTrackMonitorBarCustomizeDlg(CWnd* parent, CTrackMonitorWnd* strip)
    : CDialog(IDD_TRACK_MONITOR_BAR_CUSTOMIZE, parent), m_strip(strip),
      m_ini("Dialog\\TrackMonitorBarCustomize.ini", CIniFile::kUserFolder) {
    if (CTrackMonitorWnd* source = GetStrip()) {
        m_mode = source->GetMode();
        m_allTracks = source->GetAllTracksOption();
        m_showMapName = source->GetShowMapName();
        for (int index = 0; index < source->GetPartCount(); ++index)
            m_used.push_back(SPartInfo::FromPart(source->GetPart(index)));
    }
    SPartInfo info;
    for (BYTE type : {CTrackMonitorPart::kTypeInstrument, CTrackMonitorPart::kTypeVelocity,
                      CTrackMonitorPart::kTypePitchBend, CTrackMonitorPart::kTypeKeyboard})
        m_available.push_back(SPartInfo::FromPart(CTrackMonitorPart::CreatePart(type).get()));
    for (int controller = 0; controller < 128; ++controller)
        m_available.push_back(
            {CTrackMonitorPart::kTypeControlChange, 28, CString(), 0x0000FF, static_cast<BYTE>(controller)});
}

CTrackMonitorBarCustomizeDlg::~CTrackMonitorBarCustomizeDlg() = default;

CTrackMonitorWnd* CTrackMonitorBarCustomizeDlg::GetStrip() const {
    if (m_strip)
        return m_strip;
    CTrackMonitorBar* bar = CTrackMonitorBar::GetInstance();
    return bar ? bar->GetMonitorWnd() : nullptr;
}

void CTrackMonitorBarCustomizeDlg::SetUsedParts(std::vector<SPartInfo> parts) {
    m_used = std::move(parts);
    if (m_usedList.GetSafeHwnd()) {
        FillUsedList();
        UpdatePropertyControls(true);
    }
}

BOOL CTrackMonitorBarCustomizeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    InitPresets(this, &m_ini);
    m_usedList.SubclassDlgItem(IDC_TMB_USED, this);
    m_availableList.SubclassDlgItem(IDC_TMB_AVAILABLE, this);
    m_labelEdit.SubclassDlgItem(IDC_TMB_LABEL, this);
    m_widthEdit.SubclassDlgItem(IDC_TMB_WIDTH, this);
    m_modeCombo.SubclassDlgItem(IDC_TMB_MODE, this);
    for (CListCtrl* list : {static_cast<CListCtrl*>(&m_usedList), &m_availableList}) {
        if (IFrameServices* frame = GetFrameServices())
            frame->AttachMainImageList(list);
        CRect client;
        list->GetClientRect(&client);
        list->InsertColumn(0, "name", LVCFMT_LEFT, client.Width());
    }
    m_usedList.MeasureItemHeight();
    m_colorWnd.Create(this, IDC_TMB_COLOR, WS_EX_STATICEDGE);
    m_widthEdit.InitWithSpin(nullptr, nullptr, nullptr, 28, 1, 128, IDC_TMB_WIDTH_SPIN);
    for (const char* text : kModeTexts)
        m_modeCombo.AddString(text);
    m_modeCombo.SetCurSel(m_mode);
    CheckDlgButton(IDC_TMB_ALL_TRACKS, m_allTracks ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TMB_MAP_NAME, m_showMapName ? BST_CHECKED : BST_UNCHECKED);
    FillAvailableList();
    FillUsedList();
    UpdatePropertyControls(true);
    return TRUE;
}

void CTrackMonitorBarCustomizeDlg::AddItem(CListCtrl* list, const SPartInfo& info, int index, bool select) {
    const auto part = info.CreatePart();
    const int at =
        list->InsertItem(index < 0 ? list->GetItemCount() : index, part->GetName(), part->GetIconIndex());
    if (select)
        list->SetItemState(at, LVIS_SELECTED, LVIS_SELECTED);
}

void CTrackMonitorBarCustomizeDlg::FillAvailableList() {
    m_availableList.DeleteAllItems();
    for (const SPartInfo& info : m_available)
        AddItem(&m_availableList, info, -1, false);
}

void CTrackMonitorBarCustomizeDlg::FillUsedList() {
    m_usedList.DeleteAllItems();
    for (const SPartInfo& info : m_used)
        AddItem(&m_usedList, info, -1, false);
}

int CTrackMonitorBarCustomizeDlg::GetSingleSelection() const {
    if (!m_usedList.GetSafeHwnd() || m_usedList.GetSelectedCount() != 1)
        return -1;
    return m_usedList.GetNextItem(-1, LVNI_SELECTED);
}

void CTrackMonitorBarCustomizeDlg::UpdatePropertyControls(bool force) {
    const int selected = GetSingleSelection();
    const bool has = selected >= 0 && selected < static_cast<int>(m_used.size());
    if (!force && has == m_hasShown && (!has || m_used[static_cast<size_t>(selected)] == m_shown))
        return;
    m_hasShown = has;
    BOOL label = FALSE;
    BOOL color = FALSE;
    BOOL width = FALSE;
    if (has) {
        m_shown = m_used[static_cast<size_t>(selected)];
        auto part = m_shown.CreatePart();
        CString text;
        COLORREF value = 0;
        int size = 0;
        label = part->ExchangeLabel(FALSE, &text);
        color = part->ExchangeColor(FALSE, &value);
        width = part->ExchangeWidth(FALSE, &size);
        m_filling = true;
        m_labelEdit.SetTextQuiet(m_shown.label);
        if (m_widthEdit.GetValue() != m_shown.width)
            m_widthEdit.SetValue(m_shown.width, true, false);
        m_colorWnd.SetColor(m_shown.color);
        m_filling = false;
    }
    for (int id : {IDC_TMB_LABEL_CAPTION, IDC_TMB_LABEL})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(label);
    for (int id : {IDC_TMB_COLOR_CAPTION, IDC_TMB_COLOR_CHOOSE})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(color);
    if (m_colorWnd.GetSafeHwnd())
        m_colorWnd.EnableWindow(color);
    for (int id : {IDC_TMB_WIDTH_CAPTION, IDC_TMB_WIDTH, IDC_TMB_WIDTH_SPIN})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(width);
    if (CWnd* group = GetDlgItem(IDC_TMB_PROPERTIES))
        group->EnableWindow(label || color || width);
}

void CTrackMonitorBarCustomizeDlg::DeleteSelected() {
    for (int index = m_usedList.GetItemCount() - 1; index >= 0; --index) {
        if (m_usedList.GetItemState(index, LVIS_SELECTED) & LVIS_SELECTED) {
            m_usedList.DeleteItem(index);
            m_used.erase(m_used.begin() + index);
        }
    }
    UpdatePropertyControls(true);
}

BOOL CTrackMonitorBarCustomizeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    const int selected = GetSingleSelection();
    if (id == IDC_TMB_DELETE && code == BN_CLICKED) {
        DeleteSelected();
        return TRUE;
    }
    if (id == IDC_TMB_LABEL && code == EN_CHANGE && !m_filling && selected >= 0) {
        CString text;
        m_labelEdit.GetWindowText(text);
        m_used[static_cast<size_t>(selected)].label = text;
        m_shown = m_used[static_cast<size_t>(selected)];
        return TRUE;
    }
    if (id == IDC_TMB_WIDTH && code == EN_CHANGE && !m_filling) {
        if (m_widthEdit.OnChange() && selected >= 0) {
            m_used[static_cast<size_t>(selected)].width = m_widthEdit.GetValue();
            m_shown = m_used[static_cast<size_t>(selected)];
        }
        return TRUE;
    }
    if (id == IDC_TMB_COLOR_CHOOSE && code == BN_CLICKED) {
        if (selected >= 0 && m_colorWnd.ChooseColor()) {
            m_used[static_cast<size_t>(selected)].color = m_colorWnd.GetColor();
            m_shown = m_used[static_cast<size_t>(selected)];
        }
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CTrackMonitorBarCustomizeDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandlePresetCommand(message, wParam, lParam, &result))
        return result;
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CTrackMonitorBarCustomizeDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    const bool fromLists = header->idFrom == IDC_TMB_USED || header->idFrom == IDC_TMB_AVAILABLE;
    if (fromLists && header->code == LVN_BEGINDRAG) {
        CListCtrl* source =
            header->idFrom == IDC_TMB_AVAILABLE ? &m_availableList : static_cast<CListCtrl*>(&m_usedList);
        m_usedList.BeginDrag(source);
        m_dragging = true;
        *result = 0;
        return TRUE;
    }
    if (header->idFrom == IDC_TMB_USED && header->code == LVN_ITEMCHANGED)
        UpdatePropertyControls(false);
    return CDialog::OnNotify(wParam, lParam, result);
}

void CTrackMonitorBarCustomizeDlg::OnMouseMove(UINT flags, CPoint point) {
    if (m_dragging && CWnd::GetCapture() == this) {
        m_usedList.OnDragMove();
        return;
    }
    CDialog::OnMouseMove(flags, point);
}

void CTrackMonitorBarCustomizeDlg::OnRButtonDown(UINT flags, CPoint point) {
    if (m_dragging) {
        m_dragging = false;
        m_usedList.CancelDrag();
        return;
    }
    CDialog::OnRButtonDown(flags, point);
}

void CTrackMonitorBarCustomizeDlg::OnCaptureChanged(CWnd* window) {
    // Another window took the mouse during a drag: the drag ends without a drop and its line goes.
    if (m_dragging && window != this) {
        m_dragging = false;
        m_usedList.CancelDrag();
    }
    CDialog::OnCaptureChanged(window);
}

void CTrackMonitorBarCustomizeDlg::OnLButtonUp(UINT flags, CPoint point) {
    if (m_dragging) {
        EndDrag();
        return;
    }
    CDialog::OnLButtonUp(flags, point);
}

void CTrackMonitorBarCustomizeDlg::EndDrag() {
    m_dragging = false;
    const int position = m_usedList.GetInsertPosition();
    switch (m_usedList.EndDrag()) {
    case CDragInsertListCtrl::kEndInsertFromOther: {
        m_usedList.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        int at = std::clamp(position, 0, static_cast<int>(m_used.size()));
        for (int i = m_availableList.GetNextItem(-1, LVNI_SELECTED); i >= 0;
             i = m_availableList.GetNextItem(i, LVNI_SELECTED)) {
            m_used.insert(m_used.begin() + at, m_available[static_cast<size_t>(i)]);
            AddItem(&m_usedList, m_available[static_cast<size_t>(i)], at++, true);
        }
        break;
    }
    case CDragInsertListCtrl::kEndMoveInside: {
        std::vector<SPartInfo> moved;
        int at = position;
        for (int i = m_usedList.GetItemCount() - 1; i >= 0; --i) {
            if (!(m_usedList.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED))
                continue;
            if (i < position)
                --at;
            moved.insert(moved.begin(), m_used[static_cast<size_t>(i)]);
            m_used.erase(m_used.begin() + i);
            m_usedList.DeleteItem(i);
        }
        at = std::clamp(at, 0, static_cast<int>(m_used.size()));
        for (size_t k = 0; k < moved.size(); ++k) {
            m_used.insert(m_used.begin() + at + static_cast<int>(k), moved[k]);
            AddItem(&m_usedList, moved[k], at + static_cast<int>(k), true);
        }
        break;
    }
    case CDragInsertListCtrl::kEndDraggedOut:
        DeleteSelected();
        break;
    default:
        break;
    }
    UpdatePropertyControls(true);
}

void CTrackMonitorBarCustomizeDlg::SavePreset(LPCTSTR section) {
    WriteParts(&m_ini, section, m_used);
}

void CTrackMonitorBarCustomizeDlg::LoadPreset(LPCTSTR section) {
    m_used = ReadParts(&m_ini, section);
    FillUsedList();
    UpdatePropertyControls(true);
}

void CTrackMonitorBarCustomizeDlg::OnOK() {
    m_mode = std::max(0, m_modeCombo.GetCurSel());
    m_allTracks = IsDlgButtonChecked(IDC_TMB_ALL_TRACKS) == BST_CHECKED;
    m_showMapName = IsDlgButtonChecked(IDC_TMB_MAP_NAME) == BST_CHECKED;
    const CString refusal = CheckPartCount(static_cast<int>(m_used.size()));
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        return;
    }
    CTrackMonitorWnd* strip = GetStrip();
    if (strip) {
        CTrackMonitorBar* bar = CTrackMonitorBar::GetInstance();
        strip->Stop();
        CPlayMonitorSheet* sheet = CPlayMonitorSheet::GetInstance();
        const bool sheetShown = sheet && sheet->IsShown();
        if (sheetShown)
            sheet->Stop();
        strip->DeleteAllParts();
        for (const SPartInfo& info : m_used)
            strip->AddPart(info.CreatePart());
        strip->SetMode(static_cast<BYTE>(m_mode));
        strip->SetAllTracksOption(m_allTracks);
        strip->SetShowMapName(m_showMapName);
        strip->SaveLayout();
        if (bar && bar->GetMonitorWnd() == strip)
            bar->Relayout();
        if (sheetShown)
            sheet->OnTracksChanged();
        strip->SetAllTracksMode();
    }
    CDialog::OnOK();
}
