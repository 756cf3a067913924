#include "dialogs/InsertDefaultTrackDlg.h"

#include "instruments/DefaultData.h"
#include "instruments/Module.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/ListCtrl.h"
#include "resources/ResourceIds.h"
#include "song/CindelAccessor.h"
#include "song/Track.h"
#include "ui/controls/WindowHelpers.h"
#include "ui/frame/FrameServices.h"

namespace {

constexpr int kPortImage = 95;
constexpr int kPortCount = 16;

CCheckListBox* Tracks(CWnd* dialog) {
    return dynamic_cast<CCheckListBox*>(dialog->GetDlgItem(IDC_DEFAULT_TRACK_TRACKS));
}

CListCtrl* Ports(CWnd* dialog) {
    return dynamic_cast<CListCtrl*>(dialog->GetDlgItem(IDC_DEFAULT_TRACK_PORTS));
}

const CDefaultData* DefaultDataOf(int port) {
    ICindelHost* host = CCindelAccessor::GetHost();
    const CModule* module = host && port >= 0 ? host->GetPortModule(port) : nullptr;
    return module ? module->GetDefaultData() : nullptr;
}

} // namespace

CInsertDefaultTrackDlg::CInsertDefaultTrackDlg(CWnd* parent) : CDialog(IDD_INSERT_DEFAULT_TRACK, parent) {}

CInsertDefaultTrackDlg::~CInsertDefaultTrackDlg() = default;

std::unique_ptr<CTrack> CInsertDefaultTrackDlg::RemoveHeadTrack() {
    if (m_prepared.empty())
        return nullptr;
    std::unique_ptr<CTrack> track = std::move(m_prepared.front());
    m_prepared.pop_front();
    return track;
}

BOOL CInsertDefaultTrackDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_tracks.SubclassDlgItem(IDC_DEFAULT_TRACK_TRACKS, this);
    CListCtrl* ports = Ports(this);
    ICindelHost* host = CCindelAccessor::GetHost();
    if (ports) {
        ports->SetExtendedStyle(ports->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
        if (IFrameServices* frame = GetFrameServices())
            frame->AttachMainImageList(ports);
        CRect client;
        ports->GetClientRect(&client);
        ports->InsertColumn(0, "", LVCFMT_LEFT, std::max(0, client.Width() - GetSystemMetrics(SM_CXVSCROLL)));
        for (int port = 0; host && port < kPortCount; ++port) {
            const CModule* module = host->GetPortModule(port);
            if (!module || module->m_name.IsEmpty())
                continue;
            const int item = ports->InsertItem(
                ports->GetItemCount(), FormatText("Port%c %s", 'A' + port, module->m_name.GetString()),
                kPortImage);
            ports->SetItemData(item, static_cast<DWORD_PTR>(port));
        }
        // The first port is chosen and its tracks listed: the list takes the focus and shows its
        // first row as the current one, which must not stand beside an empty track list.
        if (ports->GetItemCount() > 0) {
            ports->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            ListPort(static_cast<int>(ports->GetItemData(0)));
        }
    }
    return TRUE;
}

void CInsertDefaultTrackDlg::ListPort(int port) {
    CCheckListBox* tracks = Tracks(this);
    if (!tracks || port == m_listedPort)
        return;
    tracks->ResetContent();
    m_listedPort = port;
    const CDefaultData* data = DefaultDataOf(port);
    if (!data)
        return;
    for (const auto& track : data->m_tracks) {
        if (track->IsConductor())
            continue;
        const int row =
            tracks->AddString(FormatText("%c%d %s", 'A' + port, track->m_channel, track->m_name.GetString()));
        tracks->SetItemDataPtr(row, track.get());
        tracks->SetCheck(row, 1);
    }
}

BOOL CInsertDefaultTrackDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == static_cast<UINT_PTR>(IDC_DEFAULT_TRACK_PORTS) &&
        header->code == LVN_ITEMCHANGED) {
        CListCtrl* ports = Ports(this);
        const int item = GetSelectedListCtrlItem(ports);
        if (item < 0) {
            if (CCheckListBox* tracks = Tracks(this))
                tracks->ResetContent();
            m_listedPort = -1;
        } else {
            ListPort(static_cast<int>(ports->GetItemData(item)));
        }
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

BOOL CInsertDefaultTrackDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == IDC_DEFAULT_TRACK_ALL || id == IDC_DEFAULT_TRACK_NONE)) {
        if (CCheckListBox* tracks = Tracks(this)) {
            for (int row = 0; row < tracks->GetCount(); ++row)
                tracks->SetCheck(row, id == IDC_DEFAULT_TRACK_ALL ? 1 : 0);
        }
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CInsertDefaultTrackDlg::OnOK() {
    CCheckListBox* tracks = Tracks(this);
    ICindelHost* host = CCindelAccessor::GetHost();
    const CModule* module = host && m_listedPort >= 0 ? host->GetPortModule(m_listedPort) : nullptr;
    if (tracks && module) {
        for (int row = 0; row < tracks->GetCount(); ++row) {
            if (!tracks->GetCheck(row))
                continue;
            const auto* source = static_cast<const CDefaultTrack*>(tracks->GetItemDataPtr(row));
            std::unique_ptr<CTrack> track = source->ToTrack(module);
            if (!track)
                continue;
            track->SetPort(m_listedPort);
            m_prepared.push_back(std::move(track));
        }
    }
    EndDialog(IDOK);
}
