#include "dialogs/EventProgramChangePropertyDlg.h"

#include "dialogs/PropertyDialogSupport.h"
#include "editing/CommandLyrics.h"
#include "midi/EventProgramChange.h"
#include "midi/MidiOutDevice.h"
#include "platform/core/MessageSink.h"
#include "platform/gui/ListBox.h"
#include "resources/ResourceIds.h"
#include "song/CindelData.h"
#include "song/NoteName.h"
#include "song/Track.h"
#include "ui/controls/WindowHelpers.h"

namespace {

constexpr const char* kSection = "General";
constexpr int kNextImage = 118;
constexpr int kPreviousImage = 119;
constexpr int kPreviewControls[] = {IDC_PC_LENGTH_LABEL, IDC_PC_LENGTH,         IDC_PC_LENGTH_SPIN,
                                    IDC_PC_LENGTH_UNIT,  IDC_PC_DEFAULT_LENGTH, IDC_PC_VELOCITY_LABEL,
                                    IDC_PC_VELOCITY,     IDC_PC_VELOCITY_SPIN};

CListBox* List(CWnd* dialog, int id) {
    return dynamic_cast<CListBox*>(dialog->GetDlgItem(id));
}

template <class T> const T* SelectedData(CWnd* dialog, int id) {
    CListBox* list = List(dialog, id);
    if (!list || list->GetCurSel() < 0)
        return nullptr;
    return static_cast<const T*>(list->GetItemDataPtr(list->GetCurSel()));
}

void SelectData(CListBox* list, const void* data) {
    for (int i = 0; i < list->GetCount(); ++i) {
        if (list->GetItemDataPtr(i) == data) {
            list->SetCurSel(i);
            return;
        }
    }
    list->SetCurSel(list->GetCount() > 0 ? 0 : -1);
}

// Compared without regard to letter case.
bool ContainsText(CString name, CString text) {
    name.MakeLower();
    text.MakeLower();
    return name.Find(text) >= 0;
}

} // namespace

CEventProgramChangePropertyDlg::CEventProgramChangePropertyDlg(int eventIndex, CWnd* parent)
    : CDialog(IDD_EVENT_PROGRAM_CHANGE_PROPERTY, parent), m_eventIndex(eventIndex),
      m_file("Dialog\\EventPC.ini", CIniFile::kUserFolder) {
    m_autoPreview = m_file.GetInt(kSection, "AutoPreview", 1) ? 1 : 0;
    m_showBankNumbers = m_file.GetInt(kSection, "VisibleMSB_LSB", 0) ? 1 : 0;
    m_previewGateDefault = m_file.GetInt(kSection, "PreviewGateDef", 1000);
}

CEventProgramChangePropertyDlg::~CEventProgramChangePropertyDlg() = default;

const CModule::CInstMapPtrList* CEventProgramChangePropertyDlg::CurrentMaps() const {
    const CModule* module = GetCurrentModule();
    if (!module)
        return nullptr;
    return m_mode == 1 ? &module->m_drumSetList : &module->m_instrumentList;
}

BOOL CEventProgramChangePropertyDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const CTrack* track = GetCurrentTrack();
    const CRect place = GetDlgItemRectAndHide(this, IDC_PC_KEYBOARD);
    m_keyboard.Create(this, place, this);
    m_keyboard.SetMarkKey(track ? track->GetAuditionKey() : 60);
    m_next.SubclassWithImage(IDC_PC_SEARCH_NEXT, this, PropertyDialogCommandImages(), kNextImage);
    m_previous.SubclassWithImage(IDC_PC_SEARCH_PREVIOUS, this, PropertyDialogCommandImages(), kPreviousImage);
    m_next.SetToolTip("次を検索");
    m_previous.SetToolTip("前を検索");
    m_velocity.SubclassDlgItem(IDC_PC_VELOCITY, this);
    m_velocity.InitWithSpin(nullptr, nullptr, nullptr, track ? track->GetDefaultVelocity() : 100, 0, 127,
                            IDC_PC_VELOCITY_SPIN);
    m_length.SubclassDlgItem(IDC_PC_LENGTH, this);
    const int length =
        track && track->GetAuditionLength() > 0 ? track->GetAuditionLength() : m_previewGateDefault;
    m_length.InitWithSpin(nullptr, nullptr, nullptr, length, 1, 9999, IDC_PC_LENGTH_SPIN);

    const auto* event = dynamic_cast<const CEventProgramChange*>(GetCurrentTrackEvent(m_eventIndex));
    m_mode = event && event->IsDrum() ? 1 : 0;
    // The voice to select: first in the event's own map, then in any map.
    if (const CModule::CInstMapPtrList* maps = CurrentMaps(); maps && event) {
        auto findIn = [&](const CModule::CInstMap* map) {
            for (const auto& program : map->m_programs) {
                if (program->m_program != event->GetProgram())
                    continue;
                for (const auto& bank : program->m_banks) {
                    if (bank->m_lsb == event->GetLsb() && bank->m_msb == event->GetMsb()) {
                        m_map = map;
                        m_program = program.get();
                        m_bank = bank.get();
                        return true;
                    }
                }
            }
            return false;
        };
        const int mapIndex = event->GetMapIndex();
        if (!(mapIndex >= 0 && mapIndex < maps->GetCount() && findIn(maps->GetAt(mapIndex)))) {
            for (const auto& map : *maps) {
                if (findIn(map.get()))
                    break;
            }
        }
    }
    FillMaps();
    CheckDlgButton(IDC_PC_AUTO_PREVIEW, m_autoPreview ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PC_SHOW_BANK_NUMBERS, m_showBankNumbers ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PC_UPDATE_TRACK, m_updateTrack ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PC_MODE_TONES, m_mode == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PC_MODE_DRUMS, m_mode == 1 ? BST_CHECKED : BST_UNCHECKED);
    Enable();
    return TRUE;
}

void CEventProgramChangePropertyDlg::FillMaps() {
    CListBox* list = List(this, IDC_PC_MAPS);
    if (!list)
        return;
    list->SetRedraw(FALSE);
    list->ResetContent();
    if (const CModule::CInstMapPtrList* maps = CurrentMaps()) {
        for (const auto& map : *maps)
            list->SetItemDataPtr(list->AddString(map->m_name), map.get());
    }
    SelectData(list, m_map);
    list->SetRedraw(TRUE);
    FillPrograms();
}

void CEventProgramChangePropertyDlg::FillPrograms() {
    CListBox* list = List(this, IDC_PC_PROGRAMS);
    if (!list)
        return;
    list->SetRedraw(FALSE);
    list->ResetContent();
    const CModule::CInstMap* map = SelectedData<CModule::CInstMap>(this, IDC_PC_MAPS);
    const void* select = nullptr;
    if (map) {
        for (const auto& program : map->m_programs) {
            const int row = list->AddString(FormatText("%03d %s", ProgramToDisplayNumber(program->m_program),
                                                       program->m_name.GetString()));
            list->SetItemDataPtr(row, program.get());
            if (program.get() == m_program)
                select = program.get();
        }
        // Else the first entry of the same program number.
        if (!select && m_program) {
            for (const auto& program : map->m_programs) {
                if (program->m_program == m_program->m_program) {
                    select = program.get();
                    break;
                }
            }
        }
    }
    SelectData(list, select);
    list->SetRedraw(TRUE);
    FillBanks();
}

void CEventProgramChangePropertyDlg::FillBanks() {
    CListBox* list = List(this, IDC_PC_BANKS);
    if (!list)
        return;
    list->SetRedraw(FALSE);
    list->ResetContent();
    if (const CModule::CInstPC* program = SelectedData<CModule::CInstPC>(this, IDC_PC_PROGRAMS)) {
        for (const auto& bank : program->m_banks) {
            const CString text = m_showBankNumbers ? FormatText("%03d %03d %s", bank->m_msb, bank->m_lsb,
                                                                bank->m_name.GetString())
                                                   : bank->m_name;
            list->SetItemDataPtr(list->AddString(text), bank.get());
        }
    }
    SelectData(list, m_bank);
    list->SetRedraw(TRUE);
}

void CEventProgramChangePropertyDlg::Remember() {
    m_map = SelectedData<CModule::CInstMap>(this, IDC_PC_MAPS);
    m_program = SelectedData<CModule::CInstPC>(this, IDC_PC_PROGRAMS);
    m_bank = SelectedData<CModule::CInstBank>(this, IDC_PC_BANKS);
}

void CEventProgramChangePropertyDlg::Enable() {
    if (CWnd* update = GetDlgItem(IDC_PC_UPDATE_TRACK))
        update->EnableWindow(m_mode == 1 ? TRUE : FALSE);
    for (int id : kPreviewControls) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(m_autoPreview ? TRUE : FALSE);
    }
}

std::unique_ptr<CEventProgramChange> CEventProgramChangePropertyDlg::BuildResultEvent() const {
    auto* self = const_cast<CEventProgramChangePropertyDlg*>(this);
    const auto* map = SelectedData<CModule::CInstMap>(self, IDC_PC_MAPS);
    const auto* program = SelectedData<CModule::CInstPC>(self, IDC_PC_PROGRAMS);
    const auto* bank = SelectedData<CModule::CInstBank>(self, IDC_PC_BANKS);
    const auto* event = dynamic_cast<const CEventProgramChange*>(GetCurrentTrackEvent(m_eventIndex));
    if (!map || !program || !bank || !event)
        return nullptr;
    auto result = std::make_unique<CEventProgramChange>(*event);
    result->SetDrum(m_mode == 1);
    result->SetBank(bank->m_msb, bank->m_lsb);
    result->SetVoiceName(bank->m_name);
    result->SetProgram(static_cast<BYTE>(std::clamp(program->m_program, 1, 128)));
    result->SetMapIndex(static_cast<short>(List(self, IDC_PC_MAPS)->GetCurSel()));
    return result;
}

void CEventProgramChangePropertyDlg::SendNote(int key, int velocity) {
    const CTrack* track = GetCurrentTrack();
    CMidiOutDevice* device = GetCurrentOutputDevice();
    if (!track || !device || key < 0 || key > 127)
        return;
    const DWORD channel = static_cast<DWORD>(track->GetChannel()) & 0x0F;
    device->SendShort((0x90 | channel) | (static_cast<DWORD>(key) << 8) |
                      (static_cast<DWORD>(velocity & 0x7F) << 16));
}

void CEventProgramChangePropertyDlg::Preview() {
    StopPreview();
    std::unique_ptr<CEventProgramChange> event = BuildResultEvent();
    if (!event)
        return;
    SendEvent(event.get());
    if (!m_autoPreview)
        return;
    const CModule* module = GetCurrentModule();
    if (module && module->m_programChangePreviewDelay > 0) {
        SetTimer(kPreviewDelayTimer, static_cast<UINT>(module->m_programChangePreviewDelay), nullptr);
        return;
    }
    OnTimer(kPreviewDelayTimer);
}

void CEventProgramChangePropertyDlg::StopPreview() {
    if (m_previewKey >= 0) {
        SendNote(m_previewKey, 0);
        m_previewKey = -1;
    }
    KillTimer(kPreviewDelayTimer);
    KillTimer(kPreviewLengthTimer);
}

void CEventProgramChangePropertyDlg::OnTimer(UINT_PTR id) {
    if (id == kPreviewDelayTimer) {
        KillTimer(kPreviewDelayTimer);
        m_previewKey = m_keyboard.GetMarkKey();
        SendNote(m_previewKey, m_velocity.GetValue());
        SetTimer(kPreviewLengthTimer, static_cast<UINT>(std::max(1, m_length.GetValue())), nullptr);
        return;
    }
    if (id == kPreviewLengthTimer) {
        StopPreview();
        return;
    }
    CDialog::OnTimer(id);
}

void CEventProgramChangePropertyDlg::Search(bool forward) {
    CString text;
    GetDlgItemText(IDC_PC_SEARCH, text);
    const CModule::CInstMapPtrList* maps = CurrentMaps();
    if (text.IsEmpty() || !maps)
        return;
    struct SEntry {
        const CModule::CInstMap* map;
        const CModule::CInstPC* program;
        const CModule::CInstBank* bank;
    };
    std::vector<SEntry> entries;
    for (const auto& map : *maps)
        for (const auto& program : map->m_programs)
            for (const auto& bank : program->m_banks)
                entries.push_back({map.get(), program.get(), bank.get()});
    if (!forward)
        std::reverse(entries.begin(), entries.end());
    const auto* map = SelectedData<CModule::CInstMap>(this, IDC_PC_MAPS);
    const auto* program = SelectedData<CModule::CInstPC>(this, IDC_PC_PROGRAMS);
    const auto* bank = SelectedData<CModule::CInstBank>(this, IDC_PC_BANKS);
    size_t start = 0;
    if (map && program && bank) {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].map == map && entries[i].program == program && entries[i].bank == bank) {
                start = i + 1;
                break;
            }
        }
    }
    for (size_t i = start; i < entries.size(); ++i) {
        if (!ContainsText(entries[i].bank->m_name, text))
            continue;
        m_map = entries[i].map;
        m_program = entries[i].program;
        m_bank = entries[i].bank;
        if (m_map != map)
            FillMaps();
        else if (m_program != program)
            FillPrograms();
        else
            SelectData(List(this, IDC_PC_BANKS), m_bank);
        Preview();
        return; // no wrap-around
    }
}

void CEventProgramChangePropertyDlg::ReadChecks() {
    m_autoPreview = IsDlgButtonChecked(IDC_PC_AUTO_PREVIEW) ? 1 : 0;
    m_showBankNumbers = IsDlgButtonChecked(IDC_PC_SHOW_BANK_NUMBERS) ? 1 : 0;
    m_updateTrack = IsDlgButtonChecked(IDC_PC_UPDATE_TRACK) ? 1 : 0;
    m_mode = IsDlgButtonChecked(IDC_PC_MODE_DRUMS) ? 1 : 0;
}

BOOL CEventProgramChangePropertyDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == LBN_SELCHANGE) {
        if (id == IDC_PC_MAPS)
            FillPrograms();
        else if (id == IDC_PC_PROGRAMS)
            FillBanks();
        if (id == IDC_PC_MAPS || id == IDC_PC_PROGRAMS || id == IDC_PC_BANKS) {
            Remember();
            Preview();
            return TRUE;
        }
    }
    if (code == EN_CHANGE && id == IDC_PC_LENGTH) {
        m_length.OnChange();
        return TRUE;
    }
    if (code == EN_CHANGE && id == IDC_PC_VELOCITY) {
        m_velocity.OnChange();
        return TRUE;
    }
    if (code != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (id) {
    case IDC_PC_MODE_TONES:
    case IDC_PC_MODE_DRUMS:
        ReadChecks();
        FillMaps();
        Enable();
        return TRUE;
    case IDC_PC_AUTO_PREVIEW:
        ReadChecks();
        Enable();
        if (!m_autoPreview)
            StopPreview();
        return TRUE;
    case IDC_PC_SHOW_BANK_NUMBERS:
        ReadChecks();
        FillBanks();
        return TRUE;
    case IDC_PC_UPDATE_TRACK:
        ReadChecks();
        return TRUE;
    case IDC_PC_DEFAULT_LENGTH:
        m_previewGateDefault = m_length.GetValue();
        AfxMessageBox(FormatText("長さ %d を初期値として記憶しました。", m_previewGateDefault),
                      MB_ICONINFORMATION);
        return TRUE;
    case IDC_PC_SEARCH_NEXT:
        Search(true);
        return TRUE;
    case IDC_PC_SEARCH_PREVIOUS:
        Search(false);
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

BOOL CEventProgramChangePropertyDlg::PreTranslateMessage(MSG* message) {
    if (HandleFunctionKeyFocus(message, this, IDC_PC_MAPS, IDC_PC_PROGRAMS, IDC_PC_BANKS, 0))
        return TRUE;
    return CDialog::PreTranslateMessage(message);
}

BOOL CEventProgramChangePropertyDlg::OnKeyboardHover(CKeyboardWnd*, int key) {
    const CEventBase* event = GetCurrentTrackEvent(m_eventIndex);
    SetDlgItemText(IDC_PC_NOTE_NAME,
                   key >= 0 && key <= 127 ? FormatNoteName(key, event ? event->GetTick() : 0) : CString());
    return TRUE;
}

BOOL CEventProgramChangePropertyDlg::OnKeyboardClick(CKeyboardWnd*, int) {
    return TRUE;
}

BOOL CEventProgramChangePropertyDlg::OnKeyboardRightClick(CKeyboardWnd*, int key) {
    if (key < 0 || key > 127)
        return TRUE;
    m_keyboard.SetMarkKey(key);
    if (CTrack* track = GetCurrentTrack())
        track->SetAuditionKey(static_cast<BYTE>(key));
    return TRUE;
}

BOOL CEventProgramChangePropertyDlg::OnKeyboardKeyDown(CKeyboardWnd*, int key) {
    SendNote(key, m_velocity.GetValue());
    return TRUE;
}

BOOL CEventProgramChangePropertyDlg::OnKeyboardKeyUp(CKeyboardWnd*, int key) {
    SendNote(key, 0);
    return TRUE;
}

void CEventProgramChangePropertyDlg::OnOK() {
    StopPreview();
    ReadChecks();
    std::unique_ptr<CEventProgramChange> event = BuildResultEvent();
    if (!event)
        return;
    SendEvent(event.get());
    const auto* map = SelectedData<CModule::CInstMap>(this, IDC_PC_MAPS);
    const auto* program = SelectedData<CModule::CInstPC>(this, IDC_PC_PROGRAMS);
    const auto* bank = SelectedData<CModule::CInstBank>(this, IDC_PC_BANKS);
    if (m_mode == 1 && m_updateTrack) {
        const CString name = FormatText("%s\n%s\n%s", map->m_name.GetString(), program->m_name.GetString(),
                                        bank->m_name.GetString());
        ExecuteCommand(new CCommandEventProgramChangeEx(name, std::move(event), m_eventIndex, -1), true,
                       true);
    } else {
        ExecuteCommand(CreatePropertyCommand(std::move(event), m_eventIndex, -1), true, true);
    }
    if (CTrack* track = GetCurrentTrack())
        track->SetAuditionLength(static_cast<WORD>(std::clamp(m_length.GetValue(), 1, 9999)));
    EndDialog(IDOK);
}

void CEventProgramChangePropertyDlg::OnCancel() {
    StopPreview();
    CDialog::OnCancel();
}

void CEventProgramChangePropertyDlg::OnDestroy() {
    StopPreview();
    ReadChecks();
    m_file.WriteInt(kSection, "AutoPreview", m_autoPreview);
    m_file.WriteInt(kSection, "VisibleMSB_LSB", m_showBankNumbers);
    m_file.WriteInt(kSection, "PreviewGateDef", m_previewGateDefault);
    CDialog::OnDestroy();
}
