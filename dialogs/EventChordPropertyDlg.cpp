#include "dialogs/EventChordPropertyDlg.h"

#include "midi/MidiOutDevice.h"
#include "resources/ResourceIds.h"
#include "song/EventScaleChord.h"
#include "song/Track.h"

namespace {

constexpr const char* kSection = "General";
constexpr const char* kAutoPreviewKey = "AutoPreview";
constexpr int kPreviewBaseKey = 60;

void SendNote(BYTE key, BYTE velocity) {
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    CMidiOutDevice* device = CCindelAccessor::GetCurrentOutputDevice();
    if (!track || !device)
        return;
    const DWORD channel = static_cast<DWORD>(track->GetChannel()) & 0x0F;
    device->SendShort((0x90 | channel) | (static_cast<DWORD>(key & 0x7F) << 8) |
                      (static_cast<DWORD>(velocity & 0x7F) << 16));
}

} // namespace

CEventChordPropertyDlg::CEventChordPropertyDlg(CEventBase* chord, bool insert, CWnd* parent)
    : CEventScaleChordDlgBase(IDD_EVENT_CHORD_PROPERTY, chord, insert, IDC_CHORD_TYPE,
                              {{IDC_CHORD_COLOR_5, 5},
                               {IDC_CHORD_COLOR_12, 12},
                               {IDC_CHORD_COLOR_13, 13},
                               {IDC_CHORD_COLOR_14, 14},
                               {IDC_CHORD_COLOR_15, 15},
                               {IDC_CHORD_COLOR_16, 16},
                               {IDC_CHORD_COLOR_17, 17}},
                              parent),
      m_file("Dialog\\ChordEdit.ini", CIniFile::kUserFolder) {
    m_autoPreview = m_file.GetInt(kSection, kAutoPreviewKey, 0) != 0 ? 1 : 0;
}

CEventChordPropertyDlg::~CEventChordPropertyDlg() = default;

BOOL CEventChordPropertyDlg::OnInitDialog() {
    CEventScaleChordDlgBase::OnInitDialog();
    CheckDlgButton(IDC_SCALE_CHORD_PREVIEW, m_autoPreview ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CEventChordPropertyDlg::FillTypes(std::vector<SScaleChordListItem>* items) const {
    CChordManager::FillListBox(items);
}

void CEventChordPropertyDlg::BuildColors(int root, int typeId, const CEventScaleChordBase* event,
                                         BYTE colors[12], CString* name) const {
    std::unique_ptr<CChord> chord;
    if (const auto* source = dynamic_cast<const CEventChord*>(event)) {
        chord = source->ToChord();
        *name = chord->GetName();
    } else {
        chord = std::make_unique<CChord>();
        chord->m_root = static_cast<BYTE>(root);
        chord->m_typeId = typeId;
        const CChordManager::SChord* type =
            CChordManager::GetInstance()->FindChordType(static_cast<DWORD>(typeId));
        *name = FormatText("%s %s", GetPitchClassName(root), type ? type->m_name : "");
    }
    chord->BuildKeyColors();
    std::copy(chord->m_keyColors, chord->m_keyColors + 12, colors);
}

void CEventChordPropertyDlg::OnListChoice(int root, int typeId) {
    if (m_autoPreview)
        Preview(root, typeId);
}

void CEventChordPropertyDlg::Preview(int root, int typeId) {
    StopPreview();
    const CChordManager::SChord* type =
        CChordManager::GetInstance()->FindChordType(static_cast<DWORD>(typeId));
    if (!type)
        return;
    m_sounding.push_back(static_cast<BYTE>(kPreviewBaseKey + root));
    for (BYTE interval : type->m_intervals) {
        if (interval == 0)
            break;
        m_sounding.push_back(static_cast<BYTE>(kPreviewBaseKey + root + interval));
    }
    const CTrack* track = GetCurrentTrack();
    const BYTE velocity = track ? track->GetDefaultVelocity() : 100;
    for (BYTE key : m_sounding)
        SendNote(key, velocity);
    SetTimer(kPreviewTimer, kPreviewMilliseconds, nullptr);
}

void CEventChordPropertyDlg::StopPreview() {
    KillTimer(kPreviewTimer);
    for (BYTE key : m_sounding)
        SendNote(key, 0);
    m_sounding.clear();
}

void CEventChordPropertyDlg::OnTimer(UINT_PTR id) {
    if (id == kPreviewTimer) {
        StopPreview();
        return;
    }
    CEventScaleChordDlgBase::OnTimer(id);
}

BOOL CEventChordPropertyDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_SCALE_CHORD_PREVIEW && HIWORD(wParam) == BN_CLICKED) {
        m_autoPreview = IsDlgButtonChecked(IDC_SCALE_CHORD_PREVIEW) ? 1 : 0;
        return TRUE;
    }
    return CEventScaleChordDlgBase::OnCommand(wParam, lParam);
}

void CEventChordPropertyDlg::OnDestroy() {
    StopPreview();
    m_file.WriteInt(kSection, kAutoPreviewKey, m_autoPreview);
    CEventScaleChordDlgBase::OnDestroy();
}
