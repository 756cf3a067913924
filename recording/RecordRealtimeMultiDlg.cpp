#include "recording/RecordRealtimeMultiDlg.h"

#include <algorithm>
#include <cstdlib>

#include "midi/MidiInDeviceManager.h"
#include "platform/core/MessageSink.h"
#include "resources/RecordDialogIds.h"
#include "song/CindelData.h"
#include "song/Track.h"
#include "ui/controls/PopupListDlg.h"
#include "ui/frame/FrameServices.h"
#include "ui/frame/ViewServices.h"

namespace {

constexpr int kRowImage = 95;

struct SPopupSize {
    int cx, cy;
};

constexpr SPopupSize kPopupSizes[CRecordRealtimeMultiDlg::kColumnCount] = {
    {230, 230}, {100, 300}, {230, 330}};

// The channel a cell shows (1..16); 1 for a text that is no channel.
int ChannelOfText(const CString& text) {
    const int channel = std::atoi(text.GetString());
    return channel >= 1 && channel <= 16 ? channel : 1;
}

} // namespace

CRecordRealtimeMultiDlg::CRecordRealtimeMultiDlg(CRecordRealtimeMultiSetting* table, CWnd* parent)
    : CDialog(IDD_RECORD_REALTIME_MULTI, parent), m_table(table),
      m_ini("Dialog\\RecordRTMulti.ini", CIniFile::kUserFolder) {}

CRecordRealtimeMultiDlg::~CRecordRealtimeMultiDlg() {
    CloseAllPopups();
}

CCindelData* CRecordRealtimeMultiDlg::GetSong() const {
    IViewServices* view = GetViewServices();
    return view ? view->GetData() : nullptr;
}

CString CRecordRealtimeMultiDlg::GetTrackName(int track) const {
    CCindelData* song = GetSong();
    if (!song || track < 0 || track >= song->GetTrackCount())
        return CString();
    const CTrack* item = song->GetTrack(track);
    return item ? item->GetDisplayName(true) : CString();
}

int CRecordRealtimeMultiDlg::GetItemTrack(int item) const {
    return static_cast<int>(static_cast<std::intptr_t>(m_list.GetItemData(item)));
}

BOOL CRecordRealtimeMultiDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    InitPresets(this, &m_ini);
    m_list.SubclassDlgItem(IDC_RECMULTI_LIST, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    if (IFrameServices* frame = GetFrameServices())
        frame->AttachMainImageList(&m_list);
    CRect client;
    m_list.GetClientRect(&client);
    const int width = client.Width() - GetSystemMetrics(SM_CXVSCROLL) - 3;
    m_list.InsertColumn(kColumnDevice, "MIDI IN デバイス", LVCFMT_LEFT, static_cast<int>(width * 42 * 0.01));
    m_list.InsertColumn(kColumnChannel, "入力チャンネル", LVCFMT_RIGHT, static_cast<int>(width * 16 * 0.01));
    m_list.InsertColumn(kColumnTrack, "記録トラック", LVCFMT_LEFT, static_cast<int>(width * 42 * 0.01));
    if (m_table)
        ShowRows(*m_table);
    return TRUE;
}

int CRecordRealtimeMultiDlg::AppendItem(const CString& deviceName, int channel, int track) {
    const int index = m_list.InsertItem(m_list.GetItemCount(), deviceName, kRowImage);
    if (index < 0)
        return index;
    CString text;
    text.Format("%d", channel);
    m_list.SetItemText(index, kColumnChannel, text);
    m_list.SetItemText(index, kColumnTrack, GetTrackName(track));
    m_list.SetItemData(index, static_cast<DWORD_PTR>(static_cast<std::intptr_t>(track)));
    return index;
}

void CRecordRealtimeMultiDlg::ShowRows(const CRecordRealtimeMultiSetting& table) {
    CloseAllPopups();
    m_list.DeleteAllItems();
    for (int i = 0; i < table.GetRowCount(); ++i) {
        const CRecordRealtimeMultiSetting::CRecMap& row = table.GetRow(i);
        AppendItem(row.deviceName, row.channel + 1, row.track);
    }
}

void CRecordRealtimeMultiDlg::CopyItemsTo(CRecordRealtimeMultiSetting* table) const {
    table->RemoveAll();
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        table->AddRow(m_list.GetItemText(i, kColumnDevice),
                      static_cast<BYTE>(ChannelOfText(m_list.GetItemText(i, kColumnChannel)) - 1),
                      GetItemTrack(i));
}

void CRecordRealtimeMultiDlg::AddItem() {
    CCindelData* song = GetSong();
    const int trackCount = song ? song->GetTrackCount() : 0;
    CString deviceName;
    int channel = 1;
    int track = -1;
    const int count = m_list.GetItemCount();
    if (count == 0) {
        for (int i = 0; i < trackCount && track < 0; ++i)
            if (const CTrack* item = song->GetTrack(i); item && !item->IsConductor())
                track = i;
    } else {
        const int last = count - 1;
        deviceName = m_list.GetItemText(last, kColumnDevice);
        channel = ChannelOfText(m_list.GetItemText(last, kColumnChannel)) % 16 + 1;
        const int lastTrack = GetItemTrack(last);
        track = lastTrack < 0 || lastTrack + 1 >= trackCount ? -1 : lastTrack + 1;
    }
    if (deviceName.IsEmpty()) {
        CStringArray names;
        CMidiInDeviceManager::GetDeviceNames(&names);
        if (names.GetSize() == 0) {
            AfxMessageBox("MIDI-INデバイスが一つもありません。", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        deviceName = names[0];
    }
    const int index = AppendItem(deviceName, channel, track);
    if (index >= 0)
        m_list.EnsureVisible(index, FALSE);
}

void CRecordRealtimeMultiDlg::DeleteSelectedItems() {
    CloseAllPopups();
    for (int i = m_list.GetItemCount() - 1; i >= 0; --i)
        if (m_list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)
            m_list.DeleteItem(i);
}

void CRecordRealtimeMultiDlg::DeleteAllItems() {
    CloseAllPopups();
    m_list.DeleteAllItems();
}

CPopupListDlg* CRecordRealtimeMultiDlg::GetPopup(int column) const {
    return column >= 0 && column < kColumnCount ? m_popups[column].get() : nullptr;
}

void CRecordRealtimeMultiDlg::OnCellClicked(int row, int column) {
    if (row < 0 || row >= m_list.GetItemCount() || column < 0 || column >= kColumnCount)
        return;
    OpenPopup(row, column);
}

void CRecordRealtimeMultiDlg::OpenPopup(int row, int column) {
    ClosePopup(column);
    // No drop-down's handler runs now: this comes from a click in the dialog's own list.
    m_closedPopups.clear();
    auto popup = std::make_unique<CPopupListDlg>();
    if (!popup->Create(this))
        return;
    CListCtrl& list = popup->GetList();
    if (IFrameServices* frame = GetFrameServices())
        frame->AttachMainImageList(&list);
    const CString cell = m_list.GetItemText(row, column);
    if (column == kColumnDevice) {
        CStringArray names;
        CMidiInDeviceManager::GetDeviceNames(&names);
        for (int i = 0; i < names.GetSize(); ++i)
            list.InsertItem(i, names[i], kRowImage);
        popup->SelectOrAddItem(cell, kRowImage);
    } else if (column == kColumnChannel) {
        for (int channel = 1; channel <= 16; ++channel) {
            CString text;
            text.Format("%d", channel);
            list.InsertItem(channel - 1, text, kRowImage);
        }
        popup->SelectItem(ChannelOfText(cell) - 1);
    } else {
        const int current = GetItemTrack(row);
        if (CCindelData* song = GetSong()) {
            for (int i = 0; i < song->GetTrackCount(); ++i) {
                const CTrack* track = song->GetTrack(i);
                if (!track || track->IsConductor())
                    continue;
                const int index =
                    list.InsertItem(list.GetItemCount(), track->GetDisplayName(true), track->GetIconIndex());
                list.SetItemData(index, static_cast<DWORD_PTR>(i));
                if (i == current)
                    popup->SelectItem(index);
            }
        }
    }
    popup->SetNotify(this, kPopupMessages[column]);
    m_popups[column] = std::move(popup);
    m_popupRows[column] = row;
    CRect rect;
    m_list.GetSubItemRect(row, column, LVIR_BOUNDS, rect);
    m_list.ClientToScreen(&rect);
    m_popups[column]->PopupAt(rect.left, rect.top, rect.right, rect.bottom, kPopupSizes[column].cx,
                              kPopupSizes[column].cy);
}

void CRecordRealtimeMultiDlg::OnPopupMessage(int column, LPARAM code) {
    CPopupListDlg* popup = m_popups[column].get();
    const int row = m_popupRows[column];
    if (code == 0 && row >= 0 && row < m_list.GetItemCount()) {
        const int chosen = popup->GetChosenIndex();
        if (column == kColumnTrack) {
            const auto track = static_cast<int>(popup->GetList().GetItemData(chosen));
            m_list.SetItemData(row, static_cast<DWORD_PTR>(static_cast<std::intptr_t>(track)));
            m_list.SetItemText(row, kColumnTrack, GetTrackName(track));
        } else {
            m_list.SetItemText(row, column, popup->GetChosenText());
        }
    }
    ClosePopup(column);
}

void CRecordRealtimeMultiDlg::ClosePopup(int column) {
    std::unique_ptr<CPopupListDlg>& popup = m_popups[column];
    if (!popup)
        return;
    popup->SetNotify(nullptr, 0);
    if (popup->GetSafeHwnd())
        popup->DestroyWindow();
    m_closedPopups.push_back(std::move(popup));
    m_popupRows[column] = -1;
}

void CRecordRealtimeMultiDlg::CloseAllPopups() {
    for (int column = 0; column < kColumnCount; ++column)
        ClosePopup(column);
}

BOOL CRecordRealtimeMultiDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_RECMULTI_ADD:
            AddItem();
            return TRUE;
        case IDC_RECMULTI_DELETE:
            DeleteSelectedItems();
            return TRUE;
        case IDC_RECMULTI_CLEAR:
            DeleteAllItems();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CRecordRealtimeMultiDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && static_cast<int>(header->idFrom) == IDC_RECMULTI_LIST && header->code == NM_CLICK) {
        const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        LVHITTESTINFO hit;
        hit.pt = click->ptAction;
        m_list.SubItemHitTest(&hit);
        OnCellClicked(hit.iItem, hit.iSubItem);
        if (result)
            *result = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

LRESULT CRecordRealtimeMultiDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // wParam: the drop-down (a closed one's message may still be queued); lParam 0 chosen, 1 closed.
    for (int column = 0; column < kColumnCount; ++column) {
        if (message == kPopupMessages[column]) {
            if (m_popups[column] && reinterpret_cast<CWnd*>(wParam) == m_popups[column].get())
                OnPopupMessage(column, lParam);
            return 0;
        }
    }
    LRESULT result = 0;
    if (HandlePresetCommand(message, wParam, lParam, &result))
        return result;
    return CDialog::WindowProc(message, wParam, lParam);
}

void CRecordRealtimeMultiDlg::OnOK() {
    if (m_table)
        CopyItemsTo(m_table);
    CDialog::OnOK();
}

void CRecordRealtimeMultiDlg::OnDestroy() {
    CloseAllPopups();
    CDialog::OnDestroy();
}

void CRecordRealtimeMultiDlg::SavePreset(LPCTSTR section) {
    CRecordRealtimeMultiSetting table;
    CopyItemsTo(&table);
    table.Exchange(true, &m_ini, section);
}

void CRecordRealtimeMultiDlg::LoadPreset(LPCTSTR section) {
    CRecordRealtimeMultiSetting table;
    table.Exchange(false, &m_ini, section);
    ShowRows(table);
}
