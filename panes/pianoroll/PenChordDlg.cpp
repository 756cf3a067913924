#include "panes/pianoroll/PenChordDlg.h"

#include <algorithm>

#include "midi/MidiOutDevice.h"
#include "resources/ResourceIds.h"
#include "song/CindelAccessor.h"
#include "song/ScaleChord.h"
#include "song/Track.h"

namespace {

constexpr int kLowestKey = 0;
constexpr int kHighestKey = 127;

CImageList* g_commandImages = nullptr;

// "0" followed by "+%d" for each offset of the chord type.
CString FormatSampleOffsets(const CChordManager::SChord& chord) {
    CString text = "0";
    for (BYTE interval : chord.m_intervals) {
        if (interval == 0)
            break;
        CString part;
        part.Format(" +%d", interval);
        text += part;
    }
    return text;
}

} // namespace

void CPenChordDlg::CSlotList::Dropped(int sourceIndex, CPoint point) {
    if (sourceIndex < 0 || sourceIndex >= GetCount()) {
        CDragListBox::Dropped(sourceIndex, point);
        return;
    }
    const DWORD_PTR moved = GetItemData(sourceIndex);
    CDragListBox::Dropped(sourceIndex, point);
    if (GetItemData(sourceIndex) != moved)
        m_owner->OnSlotMoved(reinterpret_cast<CPenChord*>(moved));
}

void CPenChordDlg::SetCommandImageList(CImageList* images) {
    g_commandImages = images;
}

CPenChordDlg::CPenChordDlg(CWnd* parent, CPenChordManager* manager)
    : CDialog(IDD_PEN_CHORD, parent), m_manager(manager ? manager : CPenChordManager::GetInstance()),
      m_slots(this) {}

CPenChordDlg::~CPenChordDlg() = default;

CPenChord* CPenChordDlg::GetCopy(int index) const {
    if (!m_slots.GetSafeHwnd() || index < 0 || index >= m_slots.GetCount())
        return nullptr;
    return reinterpret_cast<CPenChord*>(m_slots.GetItemData(index));
}

const CPenChord* CPenChordDlg::GetSlotCopy(int index) const {
    return GetCopy(index);
}

CString CPenChordDlg::FormatSlotText(int index, const CPenChord* chord) {
    CString text;
    text.Format("No.%03d %s", index + 1,
                chord && chord->IsRegistered() ? chord->GetName().GetString() : "未登録");
    return text;
}

void CPenChordDlg::RefreshSlotText(int index) {
    if (index < 0 || index >= m_slots.GetCount())
        return;
    const DWORD_PTR data = m_slots.GetItemData(index);
    const int selected = m_slots.GetCurSel();
    m_slots.DeleteString(static_cast<UINT>(index));
    m_slots.InsertString(index, FormatSlotText(index, reinterpret_cast<const CPenChord*>(data)));
    m_slots.SetItemData(index, data);
    m_slots.SetCurSel(selected);
}

void CPenChordDlg::SetTextQuietly(int id, const CString& text) {
    const bool ready = m_ready;
    m_ready = false;
    SetDlgItemText(id, text);
    m_ready = ready;
}

BOOL CPenChordDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_slots.SubclassDlgItem(IDC_PEN_CHORD_LIST, this);
    m_copies.clear();
    for (int slot = 0; slot < CPenChordManager::kChordCount; ++slot) {
        const CPenChord* chord = m_manager->GetChord(slot);
        m_copies.push_back(std::make_unique<CPenChord>(chord ? *chord : CPenChord()));
        const int row = m_slots.AddString(FormatSlotText(slot, m_copies.back().get()));
        m_slots.SetItemData(row, reinterpret_cast<DWORD_PTR>(m_copies.back().get()));
    }
    m_slots.SetCurSel(0);

    if (auto* samples = static_cast<CListBox*>(GetDlgItem(IDC_PEN_CHORD_SAMPLES))) {
        const auto types = CChordManager::GetChordTypes();
        for (size_t type = 0; type < types.size(); ++type) {
            const int row = samples->AddString(types[type].m_name);
            samples->SetItemData(row, type);
        }
    }
    // The base key is not stored: every opening starts from the default.
    m_baseKey.SubclassDlgItem(IDC_PEN_CHORD_BASE_KEY, this);
    m_baseKey.InitWithSpin(nullptr, nullptr, nullptr, kDefaultBaseKey, kLowestKey, kHighestKey,
                           IDC_PEN_CHORD_BASE_KEY_SPIN);
    m_audition.SubclassWithImage(this, IDC_PEN_CHORD_AUDITION, g_commandImages, kAuditionImage);
    ShowSelectedSlot();
    m_ready = true;
    return TRUE;
}

void CPenChordDlg::ShowSelectedSlot() {
    const CPenChord* chord = GetCopy(m_slots.GetCurSel());
    SetTextQuietly(IDC_PEN_CHORD_NAME, chord ? chord->GetName() : CString());
    SetTextQuietly(IDC_PEN_CHORD_OFFSETS, chord ? chord->GetText() : CString());
}

void CPenChordDlg::OnSlotMoved(CPenChord* moved) {
    int movedRow = -1;
    for (int row = 0; row < m_slots.GetCount(); ++row) {
        if (GetCopy(row) == moved)
            movedRow = row;
        RefreshSlotText(row);
    }
    m_slots.SetCurSel(movedRow);
    ShowSelectedSlot();
}

void CPenChordDlg::OnNameChanged() {
    const int row = m_slots.GetCurSel();
    CPenChord* chord = GetCopy(row);
    if (!chord)
        return;
    CString name;
    GetDlgItemText(IDC_PEN_CHORD_NAME, name);
    chord->SetName(name);
    RefreshSlotText(row);
}

void CPenChordDlg::OnOffsetsChanged() {
    const int row = m_slots.GetCurSel();
    CPenChord* chord = GetCopy(row);
    if (!chord)
        return;
    CString text;
    GetDlgItemText(IDC_PEN_CHORD_OFFSETS, text);
    const bool registered = chord->IsRegistered();
    chord->SetText(text);
    if (chord->IsRegistered() != registered)
        RefreshSlotText(row);
}

void CPenChordDlg::OnSampleChanged() {
    auto* samples = static_cast<CListBox*>(GetDlgItem(IDC_PEN_CHORD_SAMPLES));
    if (!samples)
        return;
    const int row = samples->GetCurSel();
    const auto types = CChordManager::GetChordTypes();
    if (row < 0 || samples->GetItemData(row) >= types.size())
        return;
    SetTextQuietly(IDC_PEN_CHORD_SAMPLE_OFFSETS, FormatSampleOffsets(types[samples->GetItemData(row)]));
}

void CPenChordDlg::Audition() {
    ReleaseAudition();
    const CPenChord* chord = GetCopy(m_slots.GetCurSel());
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    CMidiOutDevice* device = CCindelAccessor::GetCurrentOutputDevice();
    if (!track || !device)
        return;
    m_auditionDevice = device;
    m_auditionChannel = static_cast<BYTE>(track->GetChannel() & 0x0F);
    const int baseKey = std::clamp(m_baseKey.GetValue(), kLowestKey, kHighestKey);
    // The base key always sounds, so an offset 0 sounds it twice.
    std::vector<long long> keys = {baseKey};
    if (chord)
        for (int offset : chord->GetOffsets())
            keys.push_back(static_cast<long long>(baseKey) + offset);
    for (long long key : keys) {
        if (key < kLowestKey || key > kHighestKey)
            continue;
        device->SendShort(static_cast<DWORD>(0x90 | m_auditionChannel) | static_cast<DWORD>(key) << 8 |
                          static_cast<DWORD>(kAuditionVelocity) << 16);
        m_soundingKeys.push_back(static_cast<BYTE>(key));
    }
    SetTimer(kAuditionTimer, kAuditionMilliseconds);
}

void CPenChordDlg::ReleaseAudition() {
    if (m_auditionDevice)
        for (BYTE key : m_soundingKeys)
            m_auditionDevice->SendShort(static_cast<DWORD>(0x80 | m_auditionChannel) | static_cast<DWORD>(key)
                                                                                           << 8);
    m_soundingKeys.clear();
}

BOOL CPenChordDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case IDC_PEN_CHORD_LIST:
        if (code == LBN_SELCHANGE)
            ShowSelectedSlot();
        return TRUE;
    case IDC_PEN_CHORD_SAMPLES:
        if (code == LBN_SELCHANGE)
            OnSampleChanged();
        return TRUE;
    case IDC_PEN_CHORD_NAME:
        if (code == EN_CHANGE && m_ready)
            OnNameChanged();
        return TRUE;
    case IDC_PEN_CHORD_OFFSETS:
        if (code == EN_CHANGE && m_ready)
            OnOffsetsChanged();
        return TRUE;
    case IDC_PEN_CHORD_BASE_KEY:
        if (code == EN_CHANGE)
            m_baseKey.OnChange();
        return TRUE;
    case IDC_PEN_CHORD_AUDITION:
        if (code == BN_CLICKED)
            Audition();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CPenChordDlg::OnTimer(UINT_PTR id) {
    if (id != kAuditionTimer) {
        CDialog::OnTimer(id);
        return;
    }
    ReleaseAudition();
    KillTimer(kAuditionTimer);
}

void CPenChordDlg::OnOK() {
    for (int row = 0; row < CPenChordManager::kChordCount; ++row)
        if (const CPenChord* copy = GetCopy(row))
            *m_manager->GetChord(row) = *copy;
    m_manager->LoadSave(true);
    CDialog::OnOK();
}

void CPenChordDlg::OnDestroy() {
    KillTimer(kAuditionTimer);
    ReleaseAudition();
    m_auditionDevice = nullptr;
    if (m_slots.GetSafeHwnd())
        for (int row = 0; row < m_slots.GetCount(); ++row)
            m_slots.SetItemData(row, 0);
    m_copies.clear();
    CDialog::OnDestroy();
}
