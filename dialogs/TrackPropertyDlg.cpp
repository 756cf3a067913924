#include "dialogs/TrackPropertyDlg.h"

#include <algorithm>

#include "dialogs/PropertyDialogSupport.h"
#include "editing/CommandTrack.h"
#include "editing/Selection.h"
#include "instruments/Module.h"
#include "midi/MidiOutPort.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/DC.h"
#include "platform/gui/TreeCtrl.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/EditDialogIds.h"
#include "resources/ResourceIds.h"
#include "song/CindelData.h"
#include "song/Track.h"
#include "ui/controls/KeyboardWnd.h"
#include "ui/controls/PopupTreeDlg.h"
#include "ui/controls/WindowHelpers.h"
#include "ui/frame/Accelerator.h"
#include "ui/frame/FrameServices.h"
#include "ui/frame/ViewServices.h"

namespace {

constexpr int kPreviousImage = 79;
constexpr int kNextImage = 80;
constexpr int kMapImage = 115;
constexpr int kProgramImage = 31;
constexpr int kBankImage = 98;
constexpr WORD kPreviousTrackCommand = 32905;
constexpr WORD kNextTrackCommand = 32906;
constexpr int kOnionColorCount = 7;

// Everything but the name: enabled for tracks other than the conductor.
constexpr int kPropertyControls[] = {
    IDC_TRACK_PROPERTY_PORT_LABEL, IDC_TRACK_PROPERTY_PORT,         IDC_TRACK_PROPERTY_CHANNEL_LABEL,
    IDC_TRACK_PROPERTY_CHANNEL,    IDC_TRACK_PROPERTY_CHANNEL_SPIN, IDC_TRACK_PROPERTY_TYPE_LABEL,
    IDC_TRACK_PROPERTY_MELODY,     IDC_TRACK_PROPERTY_RHYTHM,       IDC_TRACK_PROPERTY_RANGE_LABEL,
    IDC_TRACK_PROPERTY_TICK,       IDC_TRACK_PROPERTY_TICK_SPIN,    IDC_TRACK_PROPERTY_FROM,
    IDC_TRACK_PROPERTY_FROM_SPIN,  IDC_TRACK_PROPERTY_FROM_LABEL,   IDC_TRACK_PROPERTY_TICK_LABEL,
    IDC_TRACK_PROPERTY_KEY,        IDC_TRACK_PROPERTY_KEY_SPIN,     IDC_TRACK_PROPERTY_KEY_LABEL,
    IDC_TRACK_PROPERTY_GATE,       IDC_TRACK_PROPERTY_GATE_SPIN,    IDC_TRACK_PROPERTY_GATE_LABEL,
    IDC_TRACK_PROPERTY_GATE_NAME,  IDC_TRACK_PROPERTY_ONION,        IDC_TRACK_PROPERTY_ONION_LABEL,
    IDC_TRACK_PROPERTY_LOW,        IDC_TRACK_PROPERTY_LOW_SPIN,     IDC_TRACK_PROPERTY_RANGE_MARK,
    IDC_TRACK_PROPERTY_HIGH,       IDC_TRACK_PROPERTY_HIGH_SPIN};

CComboBox* Combo(CWnd* dialog, int id) {
    return dynamic_cast<CComboBox*>(dialog->GetDlgItem(id));
}

CString LastLine(const CString& text) {
    const int newline = text.ReverseFind('\n');
    return newline < 0 ? text : text.Mid(newline + 1);
}

} // namespace

bool TrackPropertiesEqual(const CTrack* songTrack, const CTrack* copy) {
    if (songTrack->IsConductor())
        return songTrack->GetName() == copy->GetName();
    return songTrack->GetName() == copy->GetName() && songTrack->GetPort() == copy->GetPort() &&
           songTrack->GetChannel() == copy->GetChannel() && songTrack->IsRhythm() == copy->IsRhythm() &&
           songTrack->GetDrumMapName() == copy->GetDrumMapName() &&
           songTrack->GetPlayOffset() == copy->GetPlayOffset() &&
           songTrack->GetPlayOffsetStart() == copy->GetPlayOffsetStart() &&
           songTrack->GetKeyShift() == copy->GetKeyShift() &&
           songTrack->GetGatePercentage() == copy->GetGatePercentage() &&
           songTrack->GetOnionSkinColor() == copy->GetOnionSkinColor() &&
           songTrack->GetKeyRangeLow() == copy->GetKeyRangeLow() &&
           songTrack->GetKeyRangeHigh() == copy->GetKeyRangeHigh();
}

CTrackPropertyDlg::CTrackPropertyDlg(CWnd* parent) : CDialog(IDD_TRACK_PROPERTY, parent) {}

CTrackPropertyDlg::~CTrackPropertyDlg() {
    EndPreview(true);
}

CTrack* CTrackPropertyDlg::GetWorkingCopy(int index) {
    const CCindelData* song = GetData();
    if (!song || index < 0 || index >= static_cast<int>(m_copies.size()) || index >= song->GetTrackCount())
        return nullptr;
    if (!m_copies[index]) {
        m_copies[index] = std::make_unique<CTrack>();
        CopyTrackProperties(m_copies[index].get(), song->GetTrack(index));
    }
    return m_copies[index].get();
}

BOOL CTrackPropertyDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    InitPreviewButton(this);
    const CCindelData* song = GetData();
    IViewServices* view = GetViewServices();
    if (CComboBox* ports = Combo(this, IDC_TRACK_PROPERTY_PORT)) {
        for (int port = 0; port < IViewServices::kMidiOutPortCount; ++port) {
            const CMidiOutPort* out = view ? view->GetMidiOutPort(port) : nullptr;
            ports->AddString(FormatText("%c: %s (%s)", 'A' + port, out ? out->GetDevName().GetString() : "",
                                        out ? out->GetModuleName().GetString() : ""));
        }
    }
    m_copies.clear();
    m_copies.resize(song ? static_cast<size_t>(song->GetTrackCount()) : 0);
    if (CComboBox* targets = Combo(this, IDC_TRACK_PROPERTY_TARGET)) {
        for (int i = 0; song && i < song->GetTrackCount(); ++i)
            targets->AddString(song->GetTrack(i)->GetDisplayName(false));
    }
    struct SField {
        CEditInt* edit;
        int id;
        int spin;
        int defaultValue;
        int min;
        int max;
    };
    const SField fields[] = {
        {&m_channel, IDC_TRACK_PROPERTY_CHANNEL, IDC_TRACK_PROPERTY_CHANNEL_SPIN, 1, 1, 16},
        {&m_tick, IDC_TRACK_PROPERTY_TICK, IDC_TRACK_PROPERTY_TICK_SPIN, 0, -9999, 9999},
        {&m_from, IDC_TRACK_PROPERTY_FROM, IDC_TRACK_PROPERTY_FROM_SPIN, 1, 1, 10000},
        {&m_key, IDC_TRACK_PROPERTY_KEY, IDC_TRACK_PROPERTY_KEY_SPIN, 0, -60, 60},
        {&m_gate, IDC_TRACK_PROPERTY_GATE, IDC_TRACK_PROPERTY_GATE_SPIN, 100, 1, 100},
        {&m_low, IDC_TRACK_PROPERTY_LOW, IDC_TRACK_PROPERTY_LOW_SPIN, 0, 0, 127},
        {&m_high, IDC_TRACK_PROPERTY_HIGH, IDC_TRACK_PROPERTY_HIGH_SPIN, 127, 0, 127},
    };
    for (const SField& field : fields) {
        field.edit->SubclassDlgItem(static_cast<UINT>(field.id), this);
        field.edit->InitWithSpin(nullptr, nullptr, nullptr, field.defaultValue, field.min, field.max,
                                 static_cast<UINT>(field.spin));
    }
    m_previousButton.SubclassWithImage(IDC_TRACK_PROPERTY_PREVIOUS, this, PropertyDialogCommandImages(),
                                       kPreviousImage);
    m_nextButton.SubclassWithImage(IDC_TRACK_PROPERTY_NEXT, this, PropertyDialogCommandImages(), kNextImage);
    const CRect drumPlace = GetDlgItemRectAndHide(this, IDC_TRACK_PROPERTY_DRUM_SET);
    m_drumSet.Create(this, drumPlace, IDC_TRACK_PROPERTY_DRUM_SET, this);
    if (CComboBox* onion = Combo(this, IDC_TRACK_PROPERTY_ONION)) {
        // The swatches' rows: 0.7875 of the dialog's base unit height (8 dialog units).
        CRect unit(0, 0, 0, 8);
        MapDialogRect(&unit);
        onion->SetItemHeight(0, static_cast<UINT>(std::max(1.0, unit.Height() * 0.7875)));
        onion->SetItemData(onion->AddString("自動"), kOnionAuto);
        for (int color = 0; color < kOnionColorCount; ++color)
            onion->SetItemData(onion->AddString(FormatText("%d", color)), static_cast<DWORD_PTR>(color));
    }
    m_target = -1;
    SelectTarget(song ? song->GetCurrentTrackIndex() : 0);
    return TRUE;
}

void CTrackPropertyDlg::LoadControls() {
    const CTrack* copy = GetWorkingCopy(m_target);
    if (!copy)
        return;
    SetDlgItemText(IDC_TRACK_PROPERTY_NAME, copy->GetName());
    if (CComboBox* ports = Combo(this, IDC_TRACK_PROPERTY_PORT))
        ports->SetCurSel(copy->GetPort());
    m_channel.SetValue(copy->GetChannel() + 1, true, false);
    CheckDlgButton(IDC_TRACK_PROPERTY_MELODY, copy->IsRhythm() ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IDC_TRACK_PROPERTY_RHYTHM, copy->IsRhythm() ? BST_CHECKED : BST_UNCHECKED);
    m_tick.SetValue(copy->GetPlayOffset(), true, false);
    m_from.SetValue(copy->GetPlayOffsetStart(), true, false);
    m_key.SetValue(copy->GetKeyShift(), true, false);
    m_gate.SetValue(copy->GetGatePercentage(), true, false);
    m_low.SetValue(copy->GetKeyRangeLow(), true, false);
    m_high.SetValue(copy->GetKeyRangeHigh(), true, false);
    SelectComboItemByData(Combo(this, IDC_TRACK_PROPERTY_ONION), copy->GetOnionSkinColor());
    m_drumSetName = copy->GetDrumMapName();
    ShowDrumSetName();
    UpdateEnables();
}

void CTrackPropertyDlg::StoreControls() {
    CTrack* copy = GetWorkingCopy(m_target);
    if (!copy)
        return;
    CString name;
    GetDlgItemText(IDC_TRACK_PROPERTY_NAME, name);
    copy->SetName(name);
    if (CComboBox* ports = Combo(this, IDC_TRACK_PROPERTY_PORT); ports && ports->GetCurSel() >= 0)
        copy->SetPort(ports->GetCurSel());
    copy->SetChannel(m_channel.GetValue() - 1);
    copy->SetRhythm(IsDlgButtonChecked(IDC_TRACK_PROPERTY_RHYTHM) != 0);
    copy->SetDrumMapName(m_drumSetName);
    copy->SetPlayOffset(m_tick.GetValue());
    copy->SetPlayOffsetStart(m_from.GetValue());
    copy->SetKeyShift(m_key.GetValue());
    copy->SetGatePercentage(m_gate.GetValue());
    if (CComboBox* onion = Combo(this, IDC_TRACK_PROPERTY_ONION); onion && onion->GetCurSel() >= 0)
        copy->SetOnionSkinColor(static_cast<BYTE>(onion->GetItemData(onion->GetCurSel())));
    copy->SetKeyRangeLow(static_cast<BYTE>(m_low.GetValue()));
    copy->SetKeyRangeHigh(static_cast<BYTE>(m_high.GetValue()));
}

void CTrackPropertyDlg::SelectTarget(int index) {
    if (index < 0 || index >= static_cast<int>(m_copies.size()))
        return;
    if (CComboBox* targets = Combo(this, IDC_TRACK_PROPERTY_TARGET))
        targets->SetCurSel(index);
    StoreControls();
    m_target = index;
    LoadControls();
    UpdateArrowButtons();
}

void CTrackPropertyDlg::UpdateArrowButtons() {
    m_previousButton.EnableWindow(m_target > 0 ? TRUE : FALSE);
    m_nextButton.EnableWindow(m_target + 1 < static_cast<int>(m_copies.size()) ? TRUE : FALSE);
}

void CTrackPropertyDlg::UpdateEnables() {
    const CTrack* copy = GetWorkingCopy(m_target);
    const bool conductor = copy && copy->IsConductor();
    for (int id : kPropertyControls) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(conductor ? FALSE : TRUE);
    }
    const bool drums = !conductor && IsDlgButtonChecked(IDC_TRACK_PROPERTY_RHYTHM);
    if (CWnd* note = GetDlgItem(IDC_TRACK_PROPERTY_DRUM_NOTE))
        note->EnableWindow(drums ? TRUE : FALSE);
    m_drumSet.SetEnabled(drums ? TRUE : FALSE);
    m_drumSet.SetFaceEnabled(drums ? TRUE : FALSE);
}

void CTrackPropertyDlg::ShowDrumSetName() {
    m_drumSet.SetText(m_drumSetName.IsEmpty() ? CString(CTrack::kDefaultDrumMapName)
                                              : LastLine(m_drumSetName));
}

std::unique_ptr<CCommandTrackProperty> CTrackPropertyDlg::BuildCommand(bool force) {
    StoreControls();
    auto command = std::make_unique<CCommandTrackProperty>(force);
    const CCindelData* song = GetData();
    for (int i = 0; song && i < static_cast<int>(m_copies.size()) && i < song->GetTrackCount(); ++i) {
        if (m_copies[i] && !TrackPropertiesEqual(song->GetTrack(i), m_copies[i].get()))
            command->AddProperty(i, *m_copies[i]);
    }
    return command;
}

LRESULT CTrackPropertyDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (PreWindowProc(message, wParam, lParam, &result))
        return result;
    return CDialog::WindowProc(message, wParam, lParam);
}

void CTrackPropertyDlg::OnTreeComboDropDown(CTreeComboBox* combo, CPopupTreeDlg* popup) {
    CTreeCtrl* tree = popup ? popup->GetTree() : nullptr;
    if (!tree)
        return;
    if (CImageList* images = PropertyDialogCommandImages())
        tree->SetImageList(images, TVSIL_NORMAL);
    ICindelHost* host = GetHost();
    const CComboBox* ports = Combo(this, IDC_TRACK_PROPERTY_PORT);
    const int port = ports ? ports->GetCurSel() : -1;
    const CModule* module = host && port >= 0 ? host->GetPortModule(port) : nullptr;
    if (module) {
        for (const auto& map : module->m_drumSetList) {
            const HTREEITEM mapItem = tree->InsertItem(map->m_name, kMapImage, kMapImage);
            for (const auto& program : map->m_programs) {
                const HTREEITEM programItem =
                    tree->InsertItem(program->m_name, kProgramImage, kProgramImage, mapItem);
                for (const auto& bank : program->m_banks) {
                    const HTREEITEM bankItem =
                        tree->InsertItem(bank->m_name, kBankImage, kBankImage, programItem);
                    tree->SetItemData(bankItem, 1);
                }
            }
        }
    }
    const HTREEITEM defaultItem = tree->InsertItem(CTrack::kDefaultDrumMapName, kBankImage, kBankImage);
    tree->SetItemData(defaultItem, 1);
    HTREEITEM select = defaultItem;
    if (!m_drumSetName.IsEmpty() && m_drumSetName != CTrack::kDefaultDrumMapName) {
        CStringArray lines;
        int start = 0;
        while (true) {
            const int end = m_drumSetName.Find('\n', start);
            lines.Add(m_drumSetName.Mid(start, end < 0 ? m_drumSetName.GetLength() - start : end - start));
            if (end < 0)
                break;
            start = end + 1;
        }
        if (lines.GetSize() == 3) {
            // A name the definition lacks is added, so that the current choice is always shown.
            HTREEITEM parent = TVI_ROOT;
            const int images[3] = {kMapImage, kProgramImage, kBankImage};
            for (int level = 0; level < 3; ++level) {
                HTREEITEM item = FindTreeChildByText(tree, parent, lines[level]);
                if (!item) {
                    item = tree->InsertItem(lines[level], images[level], images[level], parent);
                    if (level == 2)
                        tree->SetItemData(item, 1);
                }
                parent = item;
            }
            select = parent;
        }
    }
    tree->SelectItem(select);
    CRect rect;
    combo->GetWindowRect(&rect);
    popup->PopupAt(rect.left, rect.top, rect.right, rect.bottom, 240, 240);
}

BOOL CTrackPropertyDlg::OnTreeComboSelect(CTreeComboBox*, CPopupTreeDlg* popup) {
    CTreeCtrl* tree = popup ? popup->GetTree() : nullptr;
    HTREEITEM item = tree ? tree->GetSelectedItem() : nullptr;
    if (!item)
        return FALSE;
    if (tree->GetItemData(item) != 1) {
        const HTREEITEM child = tree->GetChildItem(item);
        if (!child || tree->GetNextSiblingItem(child) || tree->GetItemData(child) != 1)
            return FALSE;
        item = child;
    }
    SetDrumSetFromTree(tree, item);
    ShowDrumSetName();
    return TRUE;
}

void CTrackPropertyDlg::SetDrumSetFromTree(CTreeCtrl* tree, HTREEITEM item) {
    CString name = tree->GetItemText(item);
    for (HTREEITEM parent = tree->GetParentItem(item); parent; parent = tree->GetParentItem(parent))
        name = tree->GetItemText(parent) + "\n" + name;
    m_drumSetName = name;
}

BOOL CTrackPropertyDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == EN_CHANGE) {
        for (CEditInt* edit : {&m_channel, &m_tick, &m_from, &m_key, &m_gate, &m_low, &m_high}) {
            if (edit->GetSafeHwnd() && static_cast<int>(edit->GetDlgCtrlID()) == id) {
                edit->OnChange();
                return TRUE;
            }
        }
    }
    if (code == CBN_SELCHANGE && id == IDC_TRACK_PROPERTY_TARGET) {
        if (const CComboBox* targets = Combo(this, IDC_TRACK_PROPERTY_TARGET))
            SelectTarget(targets->GetCurSel());
        return TRUE;
    }
    if (code != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (id) {
    case IDC_TRACK_PROPERTY_MELODY:
    case IDC_TRACK_PROPERTY_RHYTHM:
        UpdateEnables();
        return TRUE;
    case IDC_TRACK_PROPERTY_PREVIOUS:
        SelectTarget(m_target - 1);
        return TRUE;
    case IDC_TRACK_PROPERTY_NEXT:
        SelectTarget(m_target + 1);
        return TRUE;
    case IDC_PREVIEW_AUDITION:
        // The running audition is taken back first, so the new command compares the working copies
        // with the song's own properties, not with the audition's.
        EndPreview(true);
        Preview(BuildCommand(true).release(), true);
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

BOOL CTrackPropertyDlg::PreTranslateMessage(MSG* message) {
    if (message->message == WM_KEYDOWN) {
        CWnd* focus = GetFocus();
        CWnd* nameEdit = GetDlgItem(IDC_TRACK_PROPERTY_NAME);
        const bool inName = focus && nameEdit && focus->GetSafeHwnd() == nameEdit->GetSafeHwnd();
        IFrameServices* frame = GetFrameServices();
        CAccelerator* keys = frame ? frame->GetAccelerator() : nullptr;
        if (keys && !(inName && IsTextEditKey(static_cast<UINT>(message->wParam)))) {
            if (keys->IsCommandKeyDown(kPreviousTrackCommand)) {
                SelectTarget(m_target - 1);
                return TRUE;
            }
            if (keys->IsCommandKeyDown(kNextTrackCommand)) {
                SelectTarget(m_target + 1);
                return TRUE;
            }
        }
        // Space auditions, or stops what plays; in the name field it is typed.
        if (!inName && CCommandPreviewDlg::PreTranslateMessage(message))
            return TRUE;
    }
    return CDialog::PreTranslateMessage(message);
}

void CTrackPropertyDlg::OnDrawItem(int id, LPDRAWITEMSTRUCT drawItem) {
    if (id != IDC_TRACK_PROPERTY_ONION || !drawItem || static_cast<int>(drawItem->itemID) < 0) {
        CDialog::OnDrawItem(id, drawItem);
        return;
    }
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const CRect rect(drawItem->rcItem);
    const CComboBox* onion = Combo(this, IDC_TRACK_PROPERTY_ONION);
    const DWORD data = onion ? static_cast<DWORD>(onion->GetItemData(static_cast<int>(drawItem->itemID))) : 0;
    if (drawItem->itemState & ODS_DISABLED) {
        dc->FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));
        return;
    }
    const bool selected = (drawItem->itemState & ODS_SELECTED) != 0;
    dc->FillSolidRect(&rect, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (data == kOnionAuto) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        CRect text = rect;
        dc->DrawText("自動", -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    CRect box = rect;
    box.DeflateRect(1, 1);
    dc->DrawEdge(&box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    dc->FillSolidRect(&box, CKeyColorEditWnd::GetPaletteColor(static_cast<BYTE>(60 + 10 * data)));
}

void CTrackPropertyDlg::OnOK() {
    EndPreview(true);
    std::unique_ptr<CCommandTrackProperty> command = BuildCommand(false);
    // Without a change the command refuses and is deleted: OK then confirms silently.
    ExecuteCommand(command.release(), true, true);
    EndDialog(IDOK);
}

void CTrackPropertyDlg::OnCancel() {
    EndPreview(true);
    CDialog::OnCancel();
}
