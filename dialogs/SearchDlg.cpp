#include "dialogs/SearchDlg.h"

#include <cstdio>

#include "editing/SearchChord.h"
#include "platform/gui/Cursor.h"
#include "resources/ResourceIds.h"
#include "ui/frame/FrameServices.h"

CSearchDlg::CSearchDlg(CWnd* parent)
    : CDialog(IDD_SEARCH, parent), m_ini("Dialog\\Search.ini", CIniFile::kUserFolder) {}

CSearchDlg::~CSearchDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
    DestroyIcon(m_icon);
}

BOOL CSearchDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (IFrameServices* frame = GetFrameServices()) {
        m_icon = ImageList_GetIcon(&frame->GetImageList(), kIconImage, 0);
        SetIcon(m_icon, FALSE);
    }
    m_keys.Create(this, this, IDC_SEARCH_KEYS);
    CRect rect;
    GetWindowRect(&rect);
    const CString position =
        CIniFile(IFrameServices::GetWindowIniName(), CIniFile::kUserFolder).GetString("Search", "WinPos", "");
    int left = rect.left;
    int top = rect.top;
    if (!position.IsEmpty() && std::sscanf(position.GetString(), "%d,%d", &left, &top) == 2)
        SetWindowPos(nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_keys.SetMarkMask(static_cast<UINT>(m_ini.GetInt("Chord", "Chord", 0)) & 0xFFF);
    return TRUE;
}

void CSearchDlg::OnKeyColorClick(CKeyColorEditWnd*, int pitchClass) {
    m_keys.ToggleMark(static_cast<BYTE>(pitchClass));
}

void CSearchDlg::OnOK() {
    CWaitCursor wait;
    CSearchChord search(static_cast<WORD>(m_keys.GetMarkMask() & 0xFFFF));
    search.Search();
}

void CSearchDlg::OnCancel() {
    IFrameServices* frame = GetFrameServices();
    if (frame && frame->IsSearchDialog(this))
        frame->CloseSearchDialog();
    else
        DestroyWindow();
}

void CSearchDlg::OnDestroy() {
    m_ini.WriteInt("Chord", "Chord", static_cast<int>(m_keys.GetMarkMask()));
    CRect rect;
    GetWindowRect(&rect);
    CString position;
    position.Format("%d,%d", rect.left, rect.top);
    CIniFile(IFrameServices::GetWindowIniName(), CIniFile::kUserFolder)
        .WriteString("Search", "WinPos", position);
    CDialog::OnDestroy();
}
