#include "dialogs/FilePropertyDlg.h"

#include <cstdlib>

#include "dialogs/PropertyDialogSupport.h"
#include "editing/CommandFileProperty.h"
#include "midi/MidiOutPort.h"
#include "platform/core/MessageSink.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/ListCtrl.h"
#include "resources/ResourceIds.h"
#include "song/CindelData.h"
#include "ui/controls/InputOneTextDlg.h"
#include "ui/controls/WindowHelpers.h"
#include "ui/frame/FrameServices.h"
#include "ui/frame/ViewServices.h"

namespace {

constexpr int kPortImage = 95;
constexpr int kDefaultResolution = 480;
constexpr const char* const kResolutions[] = {"24",  "48",  "96",  "120", "192",
                                              "240", "384", "480", "960", "1920"};

CComboBox* Resolutions(CWnd* dialog) {
    return dynamic_cast<CComboBox*>(dialog->GetDlgItem(IDC_FILE_PROPERTY_RESOLUTION));
}

} // namespace

CFilePropertyDlg::CFilePropertyDlg(CWnd* parent) : CDialog(IDD_FILE_PROPERTY, parent) {
    if (const CCindelData* song = GetData()) {
        m_title = song->GetTitle();
        m_copyright = song->GetCopyright();
        m_notes = song->GetNotes();
        m_ports.ReadFromSong(*song);
    }
}

CFilePropertyDlg::~CFilePropertyDlg() = default;

CString CFilePropertyDlg::FormatWorkTime(int seconds) {
    return FormatText(" %d時間 %d分 %d秒", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

void CFilePropertyDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, IDC_FILE_PROPERTY_TITLE, m_title);
    DDX_Text(exchange, IDC_FILE_PROPERTY_COPYRIGHT, m_copyright);
    DDX_Text(exchange, IDC_FILE_PROPERTY_NOTES, m_notes);
}

BOOL CFilePropertyDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CCindelData* song = GetData();
    if (CComboBox* combo = Resolutions(this)) {
        for (const char* text : kResolutions)
            combo->AddString(text);
        const CString resolution = FormatText("%d", song ? song->GetResolution() : kDefaultResolution);
        int index = combo->FindStringExact(-1, resolution);
        if (index < 0)
            index = combo->AddString(resolution);
        combo->SetCurSel(index);
    }
    if (song && song->GetExportData())
        SetDlgItemText(IDC_FILE_PROPERTY_SMF_PATH, song->GetExportData()->GetSmfPath());
    ShowWorkTime();
    if (auto* list = dynamic_cast<CListCtrl*>(GetDlgItem(IDC_FILE_PROPERTY_PORTS))) {
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
        if (IFrameServices* frame = GetFrameServices())
            frame->AttachMainImageList(list);
        InsertMidiOutPortColumns(list);
    }
    FillPortList();
    return TRUE;
}

void CFilePropertyDlg::FillPortList() {
    auto* list = dynamic_cast<CListCtrl*>(GetDlgItem(IDC_FILE_PROPERTY_PORTS));
    if (!list)
        return;
    list->DeleteAllItems();
    const int rows = std::max(m_ports.GetCount(), kMinimumPortRows);
    for (int i = 0; i < rows; ++i) {
        const int item = list->InsertItem(i, FormatText("%c", 'A' + i), kPortImage);
        if (const CMidiOutPort* port = i < m_ports.GetCount() ? m_ports.GetPort(i) : nullptr) {
            list->SetItemText(item, 1, port->GetDevName());
            list->SetItemText(item, 2, port->GetModuleName());
        }
    }
}

void CFilePropertyDlg::ShowWorkTime() {
    CCindelData* song = GetData();
    SetDlgItemText(IDC_FILE_PROPERTY_WORK_TIME, FormatWorkTime(song ? song->AccumulateEditTime() : 0));
}

void CFilePropertyDlg::EditDefault(bool copyright) {
    CInputOneTextDlg dialog(copyright ? "著作権の初期値設定" : "曲名の初期値設定",
                            copyright
                                ? "著作権の初期値を入力してください。\n%y の部分は年に置き換えられます。"
                                : "曲名の初期値を入力してください。",
                            copyright ? "著作権の初期値(&D): " : "曲名の初期値(&D): ",
                            copyright ? GetDefaultSongCopyright() : GetDefaultSongTitle(), -1, this);
    if (copyright)
        dialog.SetResetText("Copyright (C) %y");
    if (dialog.DoModal() != IDOK)
        return;
    if (copyright)
        SetDefaultSongCopyright(dialog.GetText());
    else
        SetDefaultSongTitle(dialog.GetText());
    LoadSaveSongDefaults(true);
}

BOOL CFilePropertyDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_FILE_PROPERTY_WORK_RESET:
        if (AfxMessageBox(
                "作業時間をリセットします。\n（リセット後に[キャンセル]ボタンを押しても元には戻りません。）"
                "\n\nよろしいですか？",
                MB_YESNO | MB_ICONQUESTION) == IDYES) {
            if (CCindelData* song = GetData())
                song->ResetEditTime();
            ShowWorkTime();
        }
        return TRUE;
    case IDC_FILE_PROPERTY_SMF_CLEAR:
        SetDlgItemText(IDC_FILE_PROPERTY_SMF_PATH, "");
        return TRUE;
    case IDC_FILE_PROPERTY_PORTS_SAVE:
        if (IViewServices* view = GetViewServices())
            m_ports.SetPorts(view->GetMidiOutPorts(), IViewServices::kMidiOutPortCount);
        FillPortList();
        return TRUE;
    case IDC_FILE_PROPERTY_PORTS_CLEAR: {
        const CMidiOutPort none;
        m_ports.SetPorts(&none, 0);
        FillPortList();
        return TRUE;
    }
    case IDC_FILE_PROPERTY_DEFAULT_TITLE:
        EditDefault(false);
        return TRUE;
    case IDC_FILE_PROPERTY_DEFAULT_COPYRIGHT:
        EditDefault(true);
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CFilePropertyDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    CCindelData* song = GetData();
    int resolution = 0;
    if (CComboBox* combo = Resolutions(this); combo && combo->GetCurSel() >= 0) {
        CString text;
        combo->GetLBText(combo->GetCurSel(), text);
        resolution = std::atoi(text.GetString());
    }
    if (resolution == 0)
        resolution = kDefaultResolution;
    IViewServices* view = GetViewServices();
    if (song && view && resolution != song->GetResolution())
        view->StopPlayback(FALSE);
    ExecuteCommand(new CCommandFileProperty(m_title, m_copyright, resolution, &m_ports, m_notes), true, true);
    // The destination is no command: stored directly, also when the command refused.
    song = GetData();
    if (song && song->GetExportData()) {
        CString path;
        GetDlgItemText(IDC_FILE_PROPERTY_SMF_PATH, path);
        if (path != song->GetExportData()->GetSmfPath()) {
            song->GetExportData()->SetSmfPath(path);
            MarkSongModifiedWithoutCommand();
        }
    }
    EndDialog(IDOK);
}
