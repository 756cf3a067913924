#include "dialogs/EventControlChangePropertyDlg.h"

#include <algorithm>
#include <cstdlib>

#include "dialogs/PropertyDialogSupport.h"
#include "instruments/Module.h"
#include "midi/EventControlChange.h"
#include "midi/MidiOutCaptureDevice.h"
#include "platform/gui/Edit.h"
#include "platform/gui/ListBox.h"
#include "resources/ResourceIds.h"
#include "song/CindelData.h"
#include "song/Track.h"
#include "ui/controls/KeyboardReferenceDlg.h"
#include "ui/controls/WindowHelpers.h"

namespace {

constexpr const char* kSection = "General";
constexpr int kTestImage = 75;
constexpr int kKeyImage = 120;
constexpr const char* kFixedFace = "ＭＳ ゴシック";
// The button row that the monitor layout moves.
constexpr int kButtonRow[] = {IDC_CC_TEST, IDC_CC_TEST_AUTO, IDC_CC_MONITOR_SHOW, IDOK, IDCANCEL};

bool IsDecimalNumber(const CString& text) {
    if (text.IsEmpty())
        return false;
    int start = text[0] == '-' ? 1 : 0;
    if (start == text.GetLength())
        return false;
    for (int i = start; i < text.GetLength(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    return true;
}

CString EditContent(const CEdit& edit) {
    CString text;
    edit.GetWindowText(text);
    return text;
}

} // namespace

CEventControlChangePropertyDlg::CEventControlChangePropertyDlg(int eventIndex, CWnd* parent)
    : CDialog(IDD_EVENT_CONTROL_CHANGE_PROPERTY, parent), m_eventIndex(eventIndex),
      m_file("Dialog\\EventControlChangeProperty.ini", CIniFile::kUserFolder) {
    m_testAuto = m_file.GetInt(kSection, "TestAuto", 0) ? 1 : 0;
    m_monitor = m_file.GetInt(kSection, "Monitor", 0) ? 1 : 0;
    m_initValueGate = m_file.GetInt(kSection, "InitValueGate", 0) ? 1 : 0;
}

CEventControlChangePropertyDlg::~CEventControlChangePropertyDlg() = default;

bool CEventControlChangePropertyDlg::ApplyEdit(int eventIndex, int macroId, bool setValue,
                                               const CString& valueText, bool setGate,
                                               const CString& gateText, int track, CCommand** out,
                                               bool send) {
    return ApplyControlChangeEditText(eventIndex, macroId, setValue, valueText, setGate, gateText, track, out,
                                      send);
}

CString CEventControlChangePropertyDlg::FormatMonitorLines(CEventBase* event) {
    CString lines;
    CCindelData* song = GetData();
    const CTrack* track = GetCurrentTrack();
    if (!event || !song || !track)
        return lines;
    CMidiOutCaptureDevice capture;
    SPerformContext context;
    context.song = song;
    context.device = &capture;
    context.channel = static_cast<BYTE>(track->GetChannel() & 0x0F);
    context.trackIndex = static_cast<WORD>(song->GetCurrentTrackIndex());
    event->Perform(context);
    for (int i = 0; i < capture.GetCount(); ++i) {
        const CMidiOutCaptureDevice::CCaptureData data = capture.GetAt(i);
        if (!data.m_data || data.m_length == 0) {
            lines += FormatText("SHORT : %08x\r\n", static_cast<unsigned>(data.m_message));
            continue;
        }
        CString line = "LONG  : ";
        for (int b = 0; b < data.m_length; ++b)
            line += FormatText("%02x ", data.m_data[b]);
        line.TrimRight();
        lines += line + "\r\n";
    }
    return lines;
}

BOOL CEventControlChangePropertyDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const auto* event = dynamic_cast<const CEventControlChange*>(GetCurrentTrackEvent(m_eventIndex));
    m_tree.SubclassDlgItem(IDC_CC_TREE, this);
    m_tree.SetCommandImageList(PropertyDialogCommandImages());
    m_tree.Initialize();
    if (event)
        m_tree.SelectMacro(event->GetMacro(-1));

    m_value.SubclassDlgItem(IDC_CC_VALUE, this);
    m_gate.SubclassDlgItem(IDC_CC_GATE, this);
    m_value.SetRightDrag(TRUE);
    m_gate.SetRightDrag(TRUE);
    if (event) {
        m_value.SetTextQuiet(event->FormatValueText(false));
        m_gate.SetTextQuiet(event->FormatGateText(false));
    }
    // The value names and the monitor line up in a fixed-width face.
    LOGFONT face = {};
    if (CFont* font = GetFont())
        font->GetLogFont(&face);
    std::snprintf(face.lfFaceName, sizeof(face.lfFaceName), "%s", kFixedFace);
    m_fixedFont.CreateFontIndirect(&face);
    for (int id : {IDC_CC_VALUE_LIST, IDC_CC_GATE_LIST, IDC_CC_MONITOR_LABEL, IDC_CC_MONITOR}) {
        if (CWnd* control = GetDlgItem(id))
            control->SetFont(&m_fixedFont);
    }
    m_test.SubclassWithImage(this, IDC_CC_TEST, PropertyDialogCommandImages(), kTestImage);
    m_valueKey.SubclassWithImage(IDC_CC_VALUE_KEY, this, PropertyDialogCommandImages(), kKeyImage);
    m_gateKey.SubclassWithImage(IDC_CC_GATE_KEY, this, PropertyDialogCommandImages(), kKeyImage);
    CheckDlgButton(IDC_CC_TEST_AUTO, m_testAuto ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_CC_MONITOR_SHOW, m_monitor ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_CC_INIT_VALUE_GATE, m_initValueGate ? BST_CHECKED : BST_UNCHECKED);

    CRect window;
    GetWindowRect(&window);
    m_fullHeight = window.Height();
    CRect monitor;
    CRect button;
    if (CWnd* edit = GetDlgItem(IDC_CC_MONITOR))
        edit->GetWindowRect(&monitor);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->GetWindowRect(&button);
    m_gap = button.top - monitor.bottom;
    Refresh();
    ApplyMonitorLayout();
    m_initialised = true;
    return TRUE;
}

void CEventControlChangePropertyDlg::ReadChecks() {
    m_testAuto = IsDlgButtonChecked(IDC_CC_TEST_AUTO) ? 1 : 0;
    m_monitor = IsDlgButtonChecked(IDC_CC_MONITOR_SHOW) ? 1 : 0;
    m_initValueGate = IsDlgButtonChecked(IDC_CC_INIT_VALUE_GATE) ? 1 : 0;
}

void CEventControlChangePropertyDlg::Refresh() {
    const CControlChangeMacro* macro = m_tree.GetSelectedMacro();
    CString comment = macro ? macro->m_memo : m_tree.GetSelectedFolderName();
    comment.Replace("\r\n", "\n");
    comment.Replace("\n", "\r\n");
    SetDlgItemText(IDC_CC_COMMENT, comment);
    RefreshPanel(macro ? &macro->m_value : nullptr, IDC_CC_VALUE_RANGE, m_value, IDC_CC_VALUE_SPIN,
                 IDC_CC_VALUE_LIST, IDC_CC_VALUE_KEY);
    RefreshPanel(macro ? &macro->m_gate : nullptr, IDC_CC_GATE_RANGE, m_gate, IDC_CC_GATE_SPIN,
                 IDC_CC_GATE_LIST, IDC_CC_GATE_KEY);
}

void CEventControlChangePropertyDlg::RefreshPanel(const CControlChangeMacro::SParam* param, int staticId,
                                                  CEditText& edit, int spinId, int listId, int keyButtonId) {
    const bool defined = param && param->m_defined;
    if (defined) {
        CString name = param->m_name;
        if (name.IsEmpty() && param->m_keyTyped)
            name = "Key";
        SetDlgItemText(staticId, name.IsEmpty() ? FormatText("(%d～%d)", param->m_min, param->m_max)
                                                : FormatText("(%s: %d～%d)", name.GetString(), param->m_min,
                                                             param->m_max));
        SetSpinRange32(this, spinId, param->m_min, param->m_max);
        edit.SetDragRange(param->m_min, param->m_max);
    } else {
        SetDlgItemText(staticId, "");
    }
    edit.EnableWindow(defined ? TRUE : FALSE);
    if (CWnd* spin = GetDlgItem(spinId))
        spin->EnableWindow(defined ? TRUE : FALSE);

    auto* list = dynamic_cast<CListBox*>(GetDlgItem(listId));
    const CControlChangeMacro::CTableDataList* entries =
        defined ? param->GetEntries(GetCurrentModule()) : nullptr;
    if (list) {
        list->ResetContent();
        if (entries && entries->GetSize() > 0) {
            // Values right-aligned to the widest number.
            int width = 1;
            for (int i = 0; i < entries->GetSize(); ++i)
                width = std::max(width, FormatText("%d", (*entries)[i].m_value).GetLength());
            const CString format = FormatText("%%%dd: %%s", width);
            const CString text = EditContent(edit);
            const int current = IsDecimalNumber(text) ? std::atoi(text.GetString()) : 0;
            for (int i = 0; i < entries->GetSize(); ++i) {
                const int row = list->AddString(
                    FormatText(format.GetString(), (*entries)[i].m_value, (*entries)[i].m_label.GetString()));
                list->SetItemData(row, static_cast<DWORD_PTR>(static_cast<intptr_t>((*entries)[i].m_value)));
                if (IsDecimalNumber(text) && (*entries)[i].m_value == current)
                    list->SetCurSel(row);
            }
            list->ShowWindow(SW_SHOW);
        } else {
            list->ShowWindow(SW_HIDE);
        }
    }
    if (CWnd* key = GetDlgItem(keyButtonId))
        key->ShowWindow(defined && param->m_keyTyped ? SW_SHOW : SW_HIDE);
}

void CEventControlChangePropertyDlg::TakeDefaultsFromSelection() {
    if (std::unique_ptr<CEventControlChange> made = m_tree.CreateEventFromItem(m_tree.GetSelectedItem())) {
        m_value.SetTextQuiet(FormatText("%d", static_cast<int>(made->GetValueField().GetValue())));
        m_gate.SetTextQuiet(FormatText("%d", static_cast<int>(made->GetGateField().GetValue())));
        Refresh();
    }
}

void CEventControlChangePropertyDlg::AutoSend(bool now) {
    if (!m_testAuto || !m_initialised)
        return;
    TestSend(now, false);
}

void CEventControlChangePropertyDlg::TestSend(bool now, bool showError) {
    if (!now) {
        // Typing sends once, a moment after the last key.
        SetTimer(kAutoSendTimer, kAutoSendDelay, nullptr);
        return;
    }
    KillTimer(kAutoSendTimer);
    const int macroId = m_tree.GetSelectedMacroId();
    if (macroId < 0)
        return;
    std::unique_ptr<CEventControlChange> event = BuildControlChangeEditedEvent(
        m_eventIndex, macroId, true, EditContent(m_value), true, EditContent(m_gate), showError, -1);
    if (!event)
        return;
    SendEvent(event.get());
    if (!m_monitorShown)
        return;
    if (auto* monitor = dynamic_cast<CEdit*>(GetDlgItem(IDC_CC_MONITOR))) {
        monitor->SetWindowText(FormatMonitorLines(event.get()));
        const int end = monitor->GetWindowTextLength();
        monitor->SetSel(end, end);
    }
}

void CEventControlChangePropertyDlg::ApplyMonitorLayout() {
    const bool show = m_monitor != 0;
    if (show == m_monitorShown)
        return;
    m_monitorShown = show;
    CWnd* group = GetDlgItem(IDC_CC_GROUP);
    CWnd* monitor = GetDlgItem(IDC_CC_MONITOR);
    if (!group || !monitor)
        return;
    CRect groupRect;
    CRect monitorRect;
    group->GetWindowRect(&groupRect);
    monitor->GetWindowRect(&monitorRect);
    const int shift = monitorRect.bottom - groupRect.bottom;
    for (int id : {IDC_CC_MONITOR_LABEL, IDC_CC_MONITOR}) {
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
    for (int id : kButtonRow) {
        CWnd* control = GetDlgItem(id);
        if (!control)
            continue;
        CRect rect;
        control->GetWindowRect(&rect);
        ScreenToClient(&rect);
        rect.OffsetRect(0, show ? shift : -shift);
        control->MoveWindow(&rect);
    }
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), show ? m_fullHeight : m_fullHeight - shift,
                 SWP_NOMOVE | SWP_NOZORDER);
}

void CEventControlChangePropertyDlg::PickKey(CEditText& edit) {
    CKeyboardReferenceDlg dialog(-1, -1, -1, this);
    if (dialog.DoModal() == IDOK && dialog.GetKey() >= 0) {
        edit.SetTextQuiet(FormatText("%d", dialog.GetKey()));
        AutoSend(true);
    }
}

BOOL CEventControlChangePropertyDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == LBN_SELCHANGE && (id == IDC_CC_VALUE_LIST || id == IDC_CC_GATE_LIST)) {
        auto* list = dynamic_cast<CListBox*>(GetDlgItem(id));
        if (list && list->GetCurSel() >= 0) {
            const int value = static_cast<int>(static_cast<intptr_t>(list->GetItemData(list->GetCurSel())));
            (id == IDC_CC_VALUE_LIST ? m_value : m_gate).SetTextQuiet(FormatText("%d", value));
            AutoSend(true);
        }
        return TRUE;
    }
    if (code == EN_CHANGE && (id == IDC_CC_VALUE || id == IDC_CC_GATE)) {
        if ((id == IDC_CC_VALUE ? m_value : m_gate).IsReady())
            AutoSend(false);
        return TRUE;
    }
    if (code != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (id) {
    case IDC_CC_VALUE_KEY:
        PickKey(m_value);
        return TRUE;
    case IDC_CC_GATE_KEY:
        PickKey(m_gate);
        return TRUE;
    case IDC_CC_TEST:
        TestSend(true, true);
        return TRUE;
    case IDC_CC_TEST_AUTO:
        ReadChecks();
        return TRUE;
    case IDC_CC_MONITOR_SHOW:
        ReadChecks();
        if (m_monitor)
            SetDlgItemText(IDC_CC_MONITOR, "");
        ApplyMonitorLayout();
        return TRUE;
    case IDC_CC_INIT_VALUE_GATE:
        ReadChecks();
        if (m_initValueGate) {
            TakeDefaultsFromSelection();
            AutoSend(true);
        }
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

BOOL CEventControlChangePropertyDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == static_cast<UINT_PTR>(IDC_CC_TREE) && header->code == TVN_SELCHANGED) {
        Refresh();
        if (m_initValueGate)
            TakeDefaultsFromSelection();
        AutoSend(true);
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

void CEventControlChangePropertyDlg::OnTimer(UINT_PTR id) {
    if (id == kAutoSendTimer) {
        KillTimer(kAutoSendTimer);
        TestSend(true, false);
        return;
    }
    CDialog::OnTimer(id);
}

BOOL CEventControlChangePropertyDlg::PreTranslateMessage(MSG* message) {
    if (HandleFunctionKeyFocus(message, this, IDC_CC_TREE, IDC_CC_VALUE, IDC_CC_GATE, 0))
        return TRUE;
    return CDialog::PreTranslateMessage(message);
}

void CEventControlChangePropertyDlg::OnOK() {
    const int macroId = m_tree.GetSelectedMacroId();
    if (macroId < 0)
        return; // a folder or nothing: the dialog stays
    KillTimer(kAutoSendTimer);
    // The dialog closes also after a refused text: its message has been shown.
    ApplyEdit(m_eventIndex, macroId, true, EditContent(m_value), true, EditContent(m_gate), -1, nullptr,
              true);
    EndDialog(IDOK);
}

void CEventControlChangePropertyDlg::OnDestroy() {
    KillTimer(kAutoSendTimer);
    ReadChecks();
    m_file.WriteInt(kSection, "TestAuto", m_testAuto);
    m_file.WriteInt(kSection, "Monitor", m_monitor);
    m_file.WriteInt(kSection, "InitValueGate", m_initValueGate);
    CDialog::OnDestroy();
}
