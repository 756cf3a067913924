#include "dialogs/SearchDlg.h"

#include <cstdio>
#include <memory>

#include "app/MainFrm.h"
#include "editing/SearchChord.h"
#include "resources/ResourceIds.h"

namespace {

// The window's object; it outlives its window until the next toggle, so that closing from one
// of its own handlers never deletes it under that handler.
std::unique_ptr<CSearchDlg> g_search;

} // namespace

CSearchDlg::CSearchDlg(CWnd* parent)
    : CDialog(IDD_SEARCH, parent), m_ini("Dialog\\Search.ini", CIniFile::kUserFolder) {}

CSearchDlg::~CSearchDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
    DestroyIcon(m_icon);
}

CSearchDlg* CSearchDlg::GetOpen() {
    return g_search && g_search->GetSafeHwnd() ? g_search.get() : nullptr;
}

void CSearchDlg::Toggle(CWnd* parent) {
    if (GetOpen()) {
        Close();
        return;
    }
    g_search = std::make_unique<CSearchDlg>(parent);
    if (!g_search->Create(IDD_SEARCH, parent)) {
        g_search.reset();
        return;
    }
    g_search->ShowWindow(SW_SHOW);
}

void CSearchDlg::Close() {
    if (g_search && g_search->GetSafeHwnd())
        g_search->DestroyWindow();
}

void CSearchDlg::Destroy() {
    Close();
    g_search.reset();
}

BOOL CSearchDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CMainFrame* frame = GetMainFrame()) {
        m_icon = ImageList_GetIcon(&frame->GetImageList(), kIconImage, 0);
        SetIcon(m_icon, FALSE);
    }
    m_keys.Create(this, this, IDC_SEARCH_KEYS);
    CRect rect;
    GetWindowRect(&rect);
    const CString position =
        CIniFile(CMainFrame::GetWindowIniName(), CIniFile::kUserFolder).GetString("Search", "WinPos", "");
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
    CSearchChord search(static_cast<WORD>(m_keys.GetMarkMask() & 0xFFFF));
    search.Search();
}

void CSearchDlg::OnCancel() {
    DestroyWindow();
}

void CSearchDlg::OnDestroy() {
    m_ini.WriteInt("Chord", "Chord", static_cast<int>(m_keys.GetMarkMask()));
    CRect rect;
    GetWindowRect(&rect);
    CString position;
    position.Format("%d,%d", rect.left, rect.top);
    CIniFile(CMainFrame::GetWindowIniName(), CIniFile::kUserFolder).WriteString("Search", "WinPos", position);
    CDialog::OnDestroy();
}
