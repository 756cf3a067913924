#include "panes/pianoroll/PianoRollChordDlg.h"

#include <iterator>

#include "midi/MidiOutDevice.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "resources/ResourceIds.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/ScaleChord.h"
#include "song/Track.h"
#include "ui/controls/WindowHelpers.h"

namespace {

constexpr const char* kIniFileName = "Dialog\\PianoRollChord.ini";
constexpr const char* kSection = "General";
constexpr const char* kSoundPreviewKey = "SoundPreview";
constexpr int kPitchClassCount = 12;
constexpr int kPreviewBaseKey = 60;
constexpr int kSwatchSize = 16;

// The mode radios in their template order: modes 0 to 4.
constexpr int kModeRadios[] = {IDC_GUIDE_MODE_SCALE, IDC_GUIDE_MODE_CHORD, IDC_GUIDE_MODE_SONG_SCALES,
                               IDC_GUIDE_MODE_SONG_CHORDS, IDC_GUIDE_MODE_CUSTOM};
constexpr int kColorButtons[CPianoRollChordDlg::kColorCount] = {
    IDC_GUIDE_COLOR_5,  IDC_GUIDE_COLOR_6,  IDC_GUIDE_COLOR_11, IDC_GUIDE_COLOR_12, IDC_GUIDE_COLOR_13,
    IDC_GUIDE_COLOR_14, IDC_GUIDE_COLOR_15, IDC_GUIDE_COLOR_16, IDC_GUIDE_COLOR_17};

void FillList(CListBox* list, const std::vector<SScaleChordListItem>& items) {
    if (!list)
        return;
    for (const SScaleChordListItem& item : items) {
        const int row = list->AddString(item.m_name);
        list->SetItemData(row, item.m_id);
    }
}

void SelectByData(CListBox* list, DWORD data) {
    if (!list)
        return;
    for (int row = 0; row < list->GetCount(); ++row) {
        if (list->GetItemData(row) == data) {
            list->SetCurSel(row);
            return;
        }
    }
    list->SetCurSel(-1);
}

void SendToCurrentTrack(BYTE status, int key, BYTE velocity) {
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    CMidiOutDevice* device = CCindelAccessor::GetCurrentOutputDevice();
    if (!track || !device)
        return;
    const DWORD channel = static_cast<DWORD>(track->GetChannel()) & 0x0F;
    device->SendShort((status | channel) | (static_cast<DWORD>(key & 0x7F) << 8) |
                      (static_cast<DWORD>(velocity & 0x7F) << 16));
}

} // namespace

void UpdateGuideColors() {
    CPianoRollWnd* roll = g_pPianoRollWnd;
    if (!roll)
        return;
    const CCindelData* song = CCindelAccessor::GetData();
    const CPianoRollChord none;
    (song ? *song->GetPianoRollChord() : none).BuildGuideColors(roll->m_guideColors);
}

CPianoRollChordDlg::CPianoRollChordDlg(CWnd* parent)
    : CDialog(IDD_PIANO_ROLL_CHORD, parent), m_file(kIniFileName, CIniFile::kUserFolder) {
    if (const CCindelData* song = CCindelAccessor::GetData())
        m_saved = *song->GetPianoRollChord();
}

CPianoRollChordDlg::~CPianoRollChordDlg() = default;

void CPianoRollChordDlg::Apply(const CPianoRollChord& setting) {
    CCindelData* song = CCindelAccessor::GetData();
    if (!song)
        return;
    *song->GetPianoRollChord() = setting;
    UpdateGuideColors();
    if (CPianoRollWnd* roll = g_pPianoRollWnd; roll && roll->GetSafeHwnd()) {
        roll->DrawRoll();
        roll->Redraw(TRUE, FALSE, FALSE);
    }
}

BOOL CPianoRollChordDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_keyColors.Create(this, this, IDC_GUIDE_KEY_COLORS);
    m_swatches.Create(kSwatchSize, kSwatchSize, ILC_COLOR24, kColorCount, 0);
    for (int i = 0; i < kColorCount; ++i) {
        CBitmap swatch;
        CreateColorSwatchBitmap(swatch, kSwatchSize, kSwatchSize,
                                CKeyColorEditWnd::GetPaletteColor(kButtonColors[i]));
        m_swatches.Add(&swatch, CLR_NONE);
    }
    for (int i = 0; i < kColorCount; ++i)
        m_colorButtons[i].SubclassWithImage(static_cast<UINT>(kColorButtons[i]), this, &m_swatches, i);

    for (int listId : {IDC_GUIDE_SCALE_ROOT, IDC_GUIDE_CHORD_ROOT}) {
        if (auto* list = static_cast<CListBox*>(GetDlgItem(listId))) {
            for (int p = 0; p < kPitchClassCount; ++p)
                list->AddString(GetPitchClassName(p));
        }
    }
    std::vector<SScaleChordListItem> items;
    CScaleManager::FillListBox(&items);
    FillList(static_cast<CListBox*>(GetDlgItem(IDC_GUIDE_SCALE)), items);
    items.clear();
    CChordManager::FillListBox(&items);
    FillList(static_cast<CListBox*>(GetDlgItem(IDC_GUIDE_CHORD_TYPE)), items);

    if (auto* list = static_cast<CListBox*>(GetDlgItem(IDC_GUIDE_SCALE_ROOT)))
        list->SetCurSel(m_saved.m_nScaleRoot % kPitchClassCount);
    if (auto* list = static_cast<CListBox*>(GetDlgItem(IDC_GUIDE_CHORD_ROOT)))
        list->SetCurSel(m_saved.m_nChordRoot % kPitchClassCount);
    SelectByData(static_cast<CListBox*>(GetDlgItem(IDC_GUIDE_SCALE)), m_saved.m_nScaleId);
    SelectByData(static_cast<CListBox*>(GetDlgItem(IDC_GUIDE_CHORD_TYPE)), m_saved.m_nChordType);
    m_bShow = m_saved.m_bOn ? TRUE : FALSE;
    m_nMode = std::min(m_saved.m_nMode, static_cast<BYTE>(CPianoRollChord::kModeCustom));
    m_bSoundPreview = m_file.GetInt(kSection, kSoundPreviewKey, 0) != 0 ? TRUE : FALSE;
    ShowMembers();

    // The editor starts with the colours of the saved mode.
    CPianoRollChord shown = m_saved;
    shown.m_bOn = 1;
    if (m_nMode == CPianoRollChord::kModeScale || m_nMode == CPianoRollChord::kModeChord ||
        m_nMode == CPianoRollChord::kModeCustom) {
        BYTE colors[kPitchClassCount];
        shown.BuildGuideColors(colors);
        m_keyColors.SetColors(colors);
    }
    ShowColorButtons();
    m_ready = true;
    return TRUE;
}

// --- Members and controls -----------------------------------------------------------------------

void CPianoRollChordDlg::ReadControls() {
    m_bShow = IsDlgButtonChecked(IDC_GUIDE_SHOW) ? TRUE : FALSE;
    m_bSoundPreview = IsDlgButtonChecked(IDC_GUIDE_SOUND_PREVIEW) ? TRUE : FALSE;
    for (BYTE mode = 0; mode < std::size(kModeRadios); ++mode) {
        if (IsDlgButtonChecked(kModeRadios[mode]))
            m_nMode = mode;
    }
}

void CPianoRollChordDlg::ShowMembers() {
    CheckDlgButton(IDC_GUIDE_SHOW, m_bShow ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_GUIDE_SOUND_PREVIEW, m_bSoundPreview ? BST_CHECKED : BST_UNCHECKED);
    for (BYTE mode = 0; mode < std::size(kModeRadios); ++mode)
        CheckDlgButton(kModeRadios[mode], mode == m_nMode ? BST_CHECKED : BST_UNCHECKED);
}

void CPianoRollChordDlg::ShowColorButtons() {
    for (int i = 0; i < kColorCount; ++i)
        m_colorButtons[i].SetChecked(kButtonColors[i] == m_nCurrentColor ? TRUE : FALSE);
}

void CPianoRollChordDlg::SetMode(BYTE mode) {
    ReadControls();
    m_nMode = mode;
    ShowMembers();
    ShowColorButtons();
}

int CPianoRollChordDlg::SelectedData(int listId) const {
    const auto* list = static_cast<const CListBox*>(GetDlgItem(listId));
    const int row = list ? list->GetCurSel() : -1;
    return row >= 0 ? static_cast<int>(list->GetItemData(row)) : CPianoRollChord::kDefaultId;
}

CPianoRollChord CPianoRollChordDlg::CollectSettings() {
    ReadControls();
    CPianoRollChord setting;
    setting.m_bOn = m_bShow ? 1 : 0;
    setting.m_nMode = m_nMode;
    const auto* scaleRoot = static_cast<const CListBox*>(GetDlgItem(IDC_GUIDE_SCALE_ROOT));
    const auto* chordRoot = static_cast<const CListBox*>(GetDlgItem(IDC_GUIDE_CHORD_ROOT));
    // A list without a selection gives root C.
    setting.m_nScaleRoot =
        static_cast<BYTE>(scaleRoot ? std::max(0, scaleRoot->GetCurSel()) % kPitchClassCount : 0);
    setting.m_nChordRoot =
        static_cast<BYTE>(chordRoot ? std::max(0, chordRoot->GetCurSel()) % kPitchClassCount : 0);
    setting.m_nScaleId = static_cast<DWORD>(SelectedData(IDC_GUIDE_SCALE));
    setting.m_nChordType = static_cast<DWORD>(SelectedData(IDC_GUIDE_CHORD_TYPE));
    const BYTE* colors = m_keyColors.GetColors();
    std::copy(colors, colors + kPitchClassCount, setting.m_customColors);
    return setting;
}

// --- Reactions ----------------------------------------------------------------------------------

BOOL CPianoRollChordDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (!m_ready)
        return CDialog::OnCommand(wParam, lParam);
    for (int radio : kModeRadios) {
        if (id == radio && code == BN_CLICKED) {
            ReadControls();
            m_bShow = TRUE;
            ShowMembers();
            return TRUE;
        }
    }
    for (int i = 0; i < kColorCount; ++i) {
        if (id == kColorButtons[i] && code == BN_CLICKED) {
            m_nCurrentColor = kButtonColors[i];
            SetMode(CPianoRollChord::kModeCustom);
            return TRUE;
        }
    }
    switch (id) {
    case IDC_GUIDE_SCALE_ROOT:
    case IDC_GUIDE_SCALE:
        if (code == LBN_SELCHANGE)
            OnGuideChanged(CPianoRollChord::kModeScale);
        return TRUE;
    case IDC_GUIDE_CHORD_ROOT:
    case IDC_GUIDE_CHORD_TYPE:
        if (code == LBN_SELCHANGE)
            OnGuideChanged(CPianoRollChord::kModeChord);
        return TRUE;
    case IDC_GUIDE_SOUND_PREVIEW:
        if (code == BN_CLICKED)
            ReadControls();
        return TRUE;
    case IDC_GUIDE_PREVIEW:
        if (code == BN_CLICKED)
            Apply(CollectSettings());
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CPianoRollChordDlg::OnGuideChanged(BYTE mode) {
    ReadControls();
    if (m_nMode != mode) {
        m_nMode = mode;
        m_bShow = TRUE;
        ShowMembers();
        ShowColorButtons();
    }
    CPianoRollChord shown = CollectSettings();
    shown.m_bOn = 1;
    BYTE colors[kPitchClassCount];
    shown.BuildGuideColors(colors);
    m_keyColors.SetColors(colors);
    StartPreview();
}

void CPianoRollChordDlg::OnKeyColorClick(CKeyColorEditWnd*, int pitchClass) {
    if (m_nMode != CPianoRollChord::kModeCustom) {
        ReadControls();
        m_nMode = CPianoRollChord::kModeCustom;
        m_bShow = TRUE;
        ShowMembers();
        ShowColorButtons();
    }
    m_keyColors.SetColor(static_cast<BYTE>(pitchClass), m_nCurrentColor);
}

void CPianoRollChordDlg::OnOK() {
    Apply(CollectSettings());
    m_file.WriteInt(kSection, kSoundPreviewKey, m_bSoundPreview ? 1 : 0);
    CDialog::OnOK();
}

void CPianoRollChordDlg::OnCancel() {
    Apply(m_saved);
    CDialog::OnCancel();
}

// --- Sound preview ------------------------------------------------------------------------------

void CPianoRollChordDlg::StartPreview() {
    if (!m_bSoundPreview || !m_bShow)
        return;
    StopPreview();
    const CPianoRollChord setting = CollectSettings();
    if (m_nMode == CPianoRollChord::kModeChord) {
        const int root = kPreviewBaseKey + setting.m_nChordRoot;
        m_previewKeys.push_back(static_cast<BYTE>(root));
        if (const CChordManager::SChord* chord =
                CChordManager::GetInstance()->FindChordType(setting.m_nChordType)) {
            for (BYTE interval : chord->m_intervals) {
                if (interval == 0)
                    break;
                m_previewKeys.push_back(static_cast<BYTE>(std::min(127, root + interval)));
            }
        }
    } else if (m_nMode == CPianoRollChord::kModeScale) {
        m_previewKeys.push_back(static_cast<BYTE>(kPreviewBaseKey + setting.m_nScaleRoot));
    }
    if (m_previewKeys.empty())
        return;
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    const BYTE velocity = track ? track->GetDefaultVelocity() : 100;
    for (BYTE key : m_previewKeys)
        SendToCurrentTrack(0x90, key, velocity);
    SetTimer(kPreviewTimer, kPreviewMilliseconds, nullptr);
}

void CPianoRollChordDlg::StopPreview() {
    if (GetSafeHwnd())
        KillTimer(kPreviewTimer);
    for (BYTE key : m_previewKeys)
        SendToCurrentTrack(0x80, key, 0);
    m_previewKeys.clear();
}

void CPianoRollChordDlg::OnTimer(UINT_PTR id) {
    if (id != kPreviewTimer) {
        CDialog::OnTimer(id);
        return;
    }
    StopPreview();
}

void CPianoRollChordDlg::OnDestroy() {
    StopPreview();
    CDialog::OnDestroy();
}
