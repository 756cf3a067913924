#include "app/MainFrm.h"

#include <vector>

#include "app/BackupManager.h"
#include "app/CindelApp.h"
#include "app/FunctionKeyBar.h"
#include "app/MarkBar.h"
#include "app/OutputWnd.h"
#include "app/TrackBar.h"
#include "dialogs/SearchDlg.h"
#include "editing/Quantize.h"
#include "foundation/IniFile.h"
#include "foundation/Utility.h"
#include "instruments/ModuleManager.h"
#include "midi/MidiInDeviceManager.h"
#include "midi/MidiInEventListenerEchoBack.h"
#include "midi/MidiInEventListenerManager.h"
#include "panes/framework/TrackSheet.h"
#include "panes/monitors/TrackMonitorBar.h"
#include "panes/monitors/TrackMonitorBarCustomizeDlg.h"
#include "resources/TrackMonitorResourceIds.h"
#include "ui/controls/PresetDlg.h"
#include "ui/frame/Accelerator.h"
#include "ui/frame/CommandMap.h"
#include "ui/frame/CustomToolBar.h"
#include "ui/frame/PopupMenuData.h"
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "panes/framework/CindelTool.h"
#include "panes/framework/CindelViewSheet.h"
#include "panes/framework/MouseWnd.h"
#include "platform/core/Charset.h"
#include "platform/core/File.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/InstanceChannel.h"
#include "platform/gui/WindowProps.h"
#include "platform/midi/MidiInQueue.h"
#include "recording/RecordDlg.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "resources/ShellResourceIds.h"
#include "song/CindelData.h"
#include "song/ScaleChord.h"
#include "ui/controls/CursorManager.h"
#include "ui/controls/IconMenu.h"
#include "ui/controls/PngLoader.h"

namespace {

// While the program ends without leave to ask, nobody is there to answer a box: its text goes
// to standard error as one line and the box takes its default button, so that the end does not
// wait for ever (a settings file on a full disk, say).
class CUnattendedBoxes : public IMessageBoxSink {
public:
    CUnattendedBoxes() : m_previous(GetMessageBoxSink()) { SetMessageBoxSink(this); }
    ~CUnattendedBoxes() override { SetMessageBoxSink(m_previous); }
    CUnattendedBoxes(const CUnattendedBoxes&) = delete;
    CUnattendedBoxes& operator=(const CUnattendedBoxes&) = delete;

    int ShowMessageBox(const CString& text, UINT type) override {
        CString line = text;
        line.Replace("\r", "");
        line.Replace("\n\n", " ");
        line.Replace("\n", " ");
        std::fprintf(stderr, "cindel: %s\n", Cp932ToUtf8(line).c_str());
        return DefaultButtonOf(type);
    }

private:
    IMessageBoxSink* m_previous;
};

CMainFrame* g_frame = nullptr;

constexpr LPCTSTR kInstanceProperty = "RusmetSoftMelvok";
// MIDI input waits on the user-interface queue: the input threads ring with this message.
constexpr UINT WM_MIDI_INPUT_WAITING = WM_APP + 10;
// Waits for the last dialog or box to close before a handed-over file opens.
constexpr UINT_PTR kHandOverTimer = 0x484F;
constexpr int kCursorCount = 7;

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_POSITION, ID_INDICATOR_VALUE, ID_INDICATOR_SELECTION};

const SCommandEntry<CMainFrame> kFrameCommands[] = {
    {ID_VIEW_FIX_BAR_POSITION, ID_VIEW_FIX_BAR_POSITION, &CMainFrame::OnLockBars,
     &CMainFrame::OnUpdateLockBars},
    {ID_APP_EXIT, ID_APP_EXIT, &CMainFrame::OnAppExit, nullptr},
    {ID_VIEW_FUNCTION_KEY_BAR, ID_VIEW_FUNCTION_KEY_BAR, &CMainFrame::OnToggleFunctionKeyBar,
     &CMainFrame::OnUpdateFunctionKeyBar},
    {32800, 32802, &CMainFrame::OnRecordDialog, &CMainFrame::OnUpdateRecordDialog},
    {ID_EDIT_SEARCH, ID_EDIT_SEARCH, &CMainFrame::OnSearch, &CMainFrame::OnUpdateSearch},
    {ID_VIEW_TRACK_MONITOR_BAR, ID_VIEW_TRACK_MONITOR_BAR, &CMainFrame::OnViewTrackMonitorBar,
     &CMainFrame::OnUpdateViewTrackMonitorBar},
    {ID_VIEW_CUSTOMIZE_TRACK_MONITOR_BAR, ID_VIEW_CUSTOMIZE_TRACK_MONITOR_BAR,
     &CMainFrame::OnCustomizeTrackMonitorBar, nullptr},
};

} // namespace

CMainFrame* GetMainFrame() {
    return g_frame;
}

CMainFrame::CMainFrame()
    : m_accelerator(std::make_unique<CAccelerator>()),
      m_toolBarManager(std::make_unique<CCustomToolBarManager>()),
      m_listeners(std::make_unique<CMidiInEventListenerManager>()),
      m_echoBack(std::make_unique<CMidiInEventListenerEchoBack>()), m_markBar(std::make_unique<CMarkBar>()),
      m_trackBar(std::make_unique<CTrackBar>()), m_functionKeyBar(std::make_unique<CFunctionKeyBar>()),
      m_trackMonitorBar(std::make_unique<CTrackMonitorBar>()),
      m_instanceServer(std::make_unique<CInstanceServer>()) {
    g_frame = this;
    SetFrameServices(this);
    for (auto& bar : m_toolBars)
        bar = std::make_unique<CCustomToolBar>();
}

CMainFrame::~CMainFrame() {
    CPresetDlg::SetCommandImages(nullptr);
    m_iconMenu.reset();
    CMidiInDeviceManager::GetInstance().SetReceiver(nullptr);
    CMidiInQueue::GetUserInterfaceQueue().SetWakeHandler(nullptr);
    m_instanceServer.reset();
    m_toolBarManager.reset();
    for (auto& bar : m_toolBars)
        bar.reset();
    m_listeners.reset();
    m_echoBack.reset();
    m_markBar.reset();
    m_trackBar.reset();
    m_functionKeyBar.reset();
    m_trackMonitorBar.reset();
    if (GetFrameServices() == this)
        SetFrameServices(nullptr);
    g_frame = nullptr;
}

CMainFrame* CMainFrame::GetInstance() {
    return g_frame;
}

CCustomToolBar* CMainFrame::GetToolBar(int index) const {
    return index >= 0 && index < kToolBarCount ? m_toolBars[index].get() : nullptr;
}

CString CMainFrame::GetWindowBarFileName() {
    return "WindowBar" + GetScreenSizeText() + ".dat";
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& create) {
    if (!CFrameWnd::PreCreateWindow(create))
        return FALSE;
    create.dwExStyle &= ~WS_EX_CLIENTEDGE;
    create.lpszClass = AfxRegisterWndClass(0);
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT create) {
    SetProp(GetSafeHwnd(), kInstanceProperty, reinterpret_cast<HANDLE>(1));
    if (CFrameWnd::OnCreate(create) == -1)
        return -1;
    m_instanceServer->Listen(kInstanceProperty, GetSafeHwnd());
    LoadImageListFromPng(&m_imageList, 16, 16, static_cast<UINT>(-1), GetSystemFolder() + "Icon.png",
                         RGB(255, 0, 255));
    CPresetDlg::SetCommandImages(&m_imageList);

    InitToolBarManager();
    CChordManager::GetInstance();
    InitMenusAndShortcuts();
    ExchangeQuantizeOrder(false);
    ExchangeToolQuantize(FALSE);
    CreateToolBars();
    CModuleManager::GetInstance().ScanFolder();

    if (!m_view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this,
                       AFX_IDW_PANE_FIRST))
        return -1;
    if (!m_statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_statusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
        return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    for (auto& bar : m_toolBars) {
        if (bar->GetSafeHwnd())
            DockControlBar(bar.get());
    }
    CreateDialogBars();
    GetCursorManager()->Load(GetSystemFolder() + "Cursor.png", kCursorCount);
    m_listeners->AddListener(m_echoBack.get());
    // MIDI input reaches the listeners on this thread.
    CMidiInDeviceManager::GetInstance().SetReceiver(m_listeners.get());
    const HWND self = GetSafeHwnd();
    CMidiInQueue::GetUserInterfaceQueue().SetWakeHandler(
        [self] { ::PostMessage(self, WM_MIDI_INPUT_WAITING, 0, 0); });
    SetPaneText(kPaneSelection, "");
    {
        CIniFile ini(GetWindowIniName(), CIniFile::kUserFolder);
        m_view.ExchangeLayouts(ini, FALSE);
    }
    RecalcLayout();
    DragAcceptFiles(TRUE);
    // The docking state restored later decides whether the track bar is shown.
    if (m_trackBar->GetSafeHwnd())
        ShowControlBar(m_trackBar.get(), FALSE, TRUE);
    SetIcon(LoadIconResource(IDR_MAINFRAME_ICON), TRUE);
    return 0;
}

void CMainFrame::CreateDialogBars() {
    // A bar that cannot be made is left out; the frame works without it.
    const UINT topStyle = WS_VISIBLE | WS_CLIPCHILDREN | CBRS_GRIPPER | CBRS_TOP | CBRS_FLYBY |
                          CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC;
    if (m_markBar->Create(this, IDD_MARK_BAR, topStyle, IDW_MARK_BAR)) {
        m_markBar->EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
        DockControlBar(m_markBar.get());
        m_markBar->UpdateMarks();
    }
    if (m_trackBar->Create(this, IDD_TRACK_BAR, topStyle, IDW_TRACK_BAR)) {
        m_trackBar->EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
        DockControlBar(m_trackBar.get());
        m_trackBar->UpdateTracks();
        m_trackBar->UpdateSelection();
    }
    if (m_functionKeyBar->Create(this, IDD_FUNCTION_KEY_BAR, topStyle, IDW_FUNCTION_KEY_BAR)) {
        m_functionKeyBar->EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
        DockControlBar(m_functionKeyBar.get());
    }
    if (m_trackMonitorBar->Create(this, IDD_TRACK_MONITOR_BAR, topStyle & ~CBRS_SIZE_DYNAMIC,
                                  IDW_TRACK_MONITOR_BAR)) {
        m_trackMonitorBar->EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
        DockControlBar(m_trackMonitorBar.get());
        m_trackMonitorBar->Initialize();
    }
}

void CMainFrame::OnToggleFunctionKeyBar(UINT) {
    if (m_functionKeyBar->GetSafeHwnd())
        ShowControlBar(m_functionKeyBar.get(), !m_functionKeyBar->IsWindowVisible(), FALSE);
}

void CMainFrame::OnUpdateFunctionKeyBar(CCmdUI* cmdUI) {
    cmdUI->SetCheck(m_functionKeyBar->GetSafeHwnd() && m_functionKeyBar->IsWindowVisible() ? 1 : 0);
}

void CMainFrame::OnViewTrackMonitorBar(UINT) {
    if (!m_trackMonitorBar->GetSafeHwnd())
        return;
    ShowControlBar(m_trackMonitorBar.get(), m_trackMonitorBar->IsVisible() ? FALSE : TRUE, FALSE);
    m_trackMonitorBar->UpdateTarget(FALSE);
}

void CMainFrame::OnUpdateViewTrackMonitorBar(CCmdUI* cmdUI) {
    cmdUI->SetCheck(m_trackMonitorBar->GetSafeHwnd() && m_trackMonitorBar->IsVisible() ? 1 : 0);
}

void CMainFrame::OnCustomizeTrackMonitorBar(UINT) {
    CTrackMonitorBarCustomizeDlg dialog(this);
    dialog.DoModal();
}

void CMainFrame::RestoreWindowState() {
    LoadDockState();
    CIniFile ini(GetWindowIniName(), CIniFile::kUserFolder);
    WINDOWPLACEMENT placement;
    if (ini.GetStruct("MainFrm", "WindowPlacement", &placement, sizeof(placement)) &&
        placement.length == sizeof(placement))
        SetWindowPlacement(GetSafeHwnd(), &placement);
    else
        ShowWindow(SW_SHOWMAXIMIZED);
    // The framework gave the window its plain title after the view made its own.
    m_view.UpdateTitle();
    ShowShortcutsInMenus();
    UpdateWindow();
    SetFocus();
    RestoreToolSettings();
    if (m_trackMonitorBar->GetSafeHwnd())
        m_trackMonitorBar->UpdateTarget(FALSE);
}

void CMainFrame::SaveDockState() {
    const CString path = GetIniFolder() + GetWindowBarFileName();
    CDockState state;
    GetDockState(state);
    CMemFile file;
    try {
        state.Save(file);
    } catch (const CException& error) {
        AfxMessageBox(error.GetMessage(), MB_OK);
        return;
    }
    const std::vector<BYTE> bytes = file.Detach();
    CFileException error;
    // A file that cannot be opened is passed over quietly, as before.
    if (SaveFileContent(path, bytes.data(), bytes.size(), &error) == SaveResult::notWritten)
        AfxMessageBox(error.GetMessage(), MB_OK);
}

void CMainFrame::LoadDockState() {
    const CString path = GetIniFolder() + GetWindowBarFileName();
    CDockState state;
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
            return;
        state.Load(file);
    } catch (const CFileException& error) {
        AfxMessageBox(error.GetMessage(), MB_OK);
        return;
    }
    SetDockState(state);
}

// --- Shutdown ---------------------------------------------------------------------------------

void CMainFrame::OnClose() {
    if (!m_closingForRelaunch) {
        if (m_view.QuerySaveChanges() == IDCANCEL)
            return;
        SaveSettingsAtEnd(true);
        m_settingsSavedAtClose = 1;
    }
    CFrameWnd::OnClose();
}

BOOL CMainFrame::DestroyWindow() {
    if (GetSafeHwnd() && !m_settingsSavedAtClose)
        SaveSettingsAtEnd(false);
    return CFrameWnd::DestroyWindow();
}

void CMainFrame::SaveSettingsAtEnd(bool layouts) {
    if (layouts) {
        {
            CIniFile ini(GetWindowIniName(), CIniFile::kUserFolder);
            m_view.ExchangeLayouts(ini, TRUE);
        }
        StoreToolSettings();
    }
    SaveFrameSettings();
    m_view.SaveSettingsAtEnd();
}

void CMainFrame::SaveFrameSettings() {
    CIniFile ini(GetWindowIniName(), CIniFile::kUserFolder);
    if (IsIconic(GetSafeHwnd()))
        ShowWindow(SW_RESTORE);
    WINDOWPLACEMENT placement;
    if (GetWindowPlacement(GetSafeHwnd(), &placement))
        ini.WriteStruct("MainFrm", "WindowPlacement", &placement, sizeof(placement));
    m_toolBarManager->ExchangeSettings(true, &ini, "MainFrm");
    SaveDockState();
}

BOOL CMainFrame::OnQueryEndSession() {
    // The session may end unless the user cancelled the save question or saving failed.
    return m_view.QuerySaveChanges() != IDCANCEL ? TRUE : FALSE;
}

void CMainFrame::OnEndSessionWithoutInteraction() {
    // What closing and destroying the frame write, without the save question; a take not yet in
    // the song is part of what is kept.
    CUnattendedBoxes boxes;
    CommitRecording();
    if (m_view.IsModified())
        CBackupManager::GetInstance()->KeepAtSessionEnd();
    SaveSettingsAtEnd(true);
}

void CMainFrame::OnDestroy() {
    CloseSearchDialog();
    m_closedSearchDlg.reset();
    CloseRecordDialog();
    m_closedRecordDlg.reset();
    RemoveProp(GetSafeHwnd(), kInstanceProperty);
    m_instanceServer->Close();
    CFrameWnd::OnDestroy();
}

void CMainFrame::OnAppExit(UINT) {
    PostMessage(WM_CLOSE);
}

// --- Search dialog ----------------------------------------------------------------------------

CSearchDlg* CMainFrame::GetSearchDialog() const {
    return m_searchDlg && m_searchDlg->GetSafeHwnd() ? m_searchDlg : nullptr;
}

bool CMainFrame::IsSearchDialog(const CWnd* window) const {
    return window && window == GetSearchDialog();
}

void CMainFrame::UpdateTrackBarSelection() {
    if (CTrackBar* trackBar = CTrackBar::GetInstance())
        trackBar->UpdateSelection();
}

void CMainFrame::RedrawFunctionKeys() {
    if (CFunctionKeyBar* keys = CFunctionKeyBar::GetInstance())
        keys->DrawKeys(FALSE);
}

void CMainFrame::CloseSearchDialog() {
    CSearchDlg* dialog = m_searchDlg;
    if (!dialog)
        return;
    if (dialog->GetSafeHwnd())
        dialog->DestroyWindow();
    m_searchDlg = nullptr;
    m_closedSearchDlg.reset(dialog);
}

void CMainFrame::OnSearch(UINT) {
    if (GetSearchDialog()) {
        CloseSearchDialog();
        return;
    }
    CloseSearchDialog();
    m_closedSearchDlg.reset();
    auto dialog = std::make_unique<CSearchDlg>(this);
    if (!dialog->Create(IDD_SEARCH, this))
        return;
    m_searchDlg = dialog.release();
    m_searchDlg->ShowWindow(SW_SHOW);
}

void CMainFrame::OnUpdateSearch(CCmdUI* cmdUI) {
    cmdUI->SetCheck(GetSearchDialog() ? 1 : 0);
}

int CMainFrame::ExchangeFileDropMode(BOOL save, int mode) {
    CIniFile ini("System.ini", CIniFile::kUserFolder);
    if (save) {
        ini.WriteInt("General", "FileDropMode", mode);
        return mode;
    }
    return ini.GetInt("General", "FileDropMode", mode);
}

// --- Activation and focus ---------------------------------------------------------------------

void CMainFrame::OnSetFocus(CWnd* oldWindow) {
    CFrameWnd::OnSetFocus(oldWindow);
    // Back to the editing pane that had the focus last, while it can take it.
    CMouseWnd* last = CMouseWnd::GetLastFocused();
    if (last && last->GetSafeHwnd() && last->IsWindowVisible() && last->IsWindowEnabled())
        last->SetFocus();
    else if (m_view.GetSafeHwnd())
        m_view.SetFocus();
}

void CMainFrame::OnActivateApp(BOOL active, DWORD threadId) {
    CFrameWnd::OnActivateApp(active, threadId);
    m_applicationActive = active ? 1 : 0;
    if (active)
        m_view.CheckSoftSynthVolume();
}

void CMainFrame::BeforeEdit() {
    // A recording dialog commits what it holds.
    if (m_recordDlg)
        m_recordDlg->OnBeforeEdit();
}

// --- Status bar -------------------------------------------------------------------------------

void CMainFrame::SetPositionText(const CString& text) {
    SetPaneText(kPanePosition, text);
}

void CMainFrame::SetValueText(const CString& text) {
    SetPaneText(kPaneValue, text);
}

void CMainFrame::SetValueNumber(int value) {
    CString text;
    text.Format("%d", value);
    SetPaneText(kPaneValue, text);
}

void CMainFrame::SetPaneText(int pane, const CString& text) {
    if (m_statusBar.GetSafeHwnd())
        m_statusBar.SetPaneText(pane, text, TRUE);
}

CString CMainFrame::GetPaneText(int pane) const {
    return m_statusBar.GetSafeHwnd() ? m_statusBar.GetPaneText(pane) : CString();
}

// --- Menus and focus services -----------------------------------------------------------------

void CMainFrame::ShowContextMenu(int subMenu) {
    CIconContextMenu menu(m_iconMenu.get());
    if (!menu.LoadMenu(IDR_POPUP_MENUS))
        return;
    CMenu* popup = menu.GetSubMenu(subMenu);
    if (!popup)
        return;
    POINT point;
    GetCursorPos(&point);
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CMainFrame::ShowCustomPopupMenu(CPopupMenuData* menu) {
    if (!menu)
        return;
    POINT point;
    GetCursorPos(&point);
    menu->TrackPopupMenu(m_iconMenu.get(), TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CMainFrame::TakeFocusFromToolBars(CWnd* window) {
    CWnd* focus = CWnd::GetFocus();
    if (!window || !focus || focus == window)
        return;
    bool onToolBar = IsChild(focus) && !m_view.IsChild(focus) && focus != &m_view;
    // The track edit sheet's two event-graph toolbars lie inside the view.
    if (CTrackSheet* sheet = m_view.GetTrackSheet(); sheet && !onToolBar) {
        for (int i = 0; i < 2 && !onToolBar; ++i) {
            CCustomToolBar* bar = sheet->GetGraphToolBar(i);
            onToolBar = bar && bar->GetSafeHwnd() && (focus == bar || bar->IsChild(focus));
        }
    }
    if (onToolBar)
        window->SetFocus();
}

void CMainFrame::AttachMainImageList(CListCtrl* list) {
    if (!list)
        return;
    list->SetImageList(&m_imageList, LVSIL_SMALL);
    m_imageList.SetBkColor(CLR_NONE);
}

// --- Routing ----------------------------------------------------------------------------------

BOOL CMainFrame::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    if (m_view.GetSafeHwnd() && m_view.OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    if (DispatchCommandMap(this, kFrameCommands, id, code, extra, handlerInfo))
        return TRUE;
    if (OnToolBarCommandMsg(id, code, extra, handlerInfo))
        return TRUE;
    if (OnPreferencesCommandMsg(id, code, extra, handlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CMainFrame::OnMouseWheel(UINT flags, short delta, CPoint point) {
    CCindelData* song = m_view.GetData();
    if (!CWnd::GetCapture() && (flags & MK_CONTROL) && song && song->GetTrackCount() > 0) {
        const int track =
            std::clamp(song->GetCurrentTrackIndex() - delta / 120, 0, song->GetTrackCount() - 1);
        m_view.SetCurrentTrack(track, TRUE);
        return TRUE;
    }
    if (OnTimePanelWheel(flags, delta, point))
        return TRUE;
    if (CCindelViewSheet* sheet = m_view.GetActiveSheet()) {
        if (sheet->OnSheetMouseWheel(flags, delta, point.x, point.y))
            return TRUE;
    }
    return CFrameWnd::OnMouseWheel(flags, delta, point);
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_iconMenu) {
        // The update handlers set the items' states before the renderer decorates the items.
        if (CIconMenu::IsInitMenuPopup(message)) {
            LRESULT result = CFrameWnd::WindowProc(message, wParam, lParam);
            m_iconMenu->HandleMessage(message, wParam, lParam, &result);
            return result;
        }
        LRESULT result = 0;
        if (m_iconMenu->HandleMessage(message, wParam, lParam, &result))
            return result;
    }
    switch (message) {
    case WM_ACTIVATE:
        // A click that activates keeps the input method as it was; other activations close it.
        if (LOWORD(wParam) == WA_ACTIVE)
            ImmSetOpenStatus(GetSafeHwnd(), FALSE);
        // Shift or Ctrl may have been released in a dialog or another window, out of the
        // frame's sight: the function-key bar shows the modifiers held now.
        if (LOWORD(wParam) != WA_INACTIVE && m_functionKeyBar && m_functionKeyBar->GetSafeHwnd() &&
            m_functionKeyBar->IsWindowVisible())
            m_functionKeyBar->DrawKeys(FALSE);
        return CFrameWnd::WindowProc(message, wParam, lParam);
    case WM_MIDI_INPUT_WAITING:
        CMidiInQueue::GetUserInterfaceQueue().Drain();
        return 0;
    case WM_COPYDATA:
        return OnCopyData(reinterpret_cast<const void*>(lParam));
    case WM_TIMER:
        if (wParam != kHandOverTimer)
            return CFrameWnd::WindowProc(message, wParam, lParam);
        if (!InModalState()) {
            KillTimer(kHandOverTimer);
            const CString path = m_pendingHandOver;
            m_pendingHandOver.Empty();
            OpenHandedOverFile(path);
        }
        return 0;
    case WM_QUERYENDSESSION:
        return OnQueryEndSession();
    case WM_ENDSESSION:
        if (wParam)
            OnEndSessionWithoutInteraction();
        return 0;
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    default:
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
}

BOOL CMainFrame::OnCopyData(const void* copyData) {
    const auto* data = static_cast<const COPYDATASTRUCT*>(copyData);
    if (!data || data->dwData != 0 || !data->lpData || data->cbData == 0)
        return FALSE;
    const char* text = static_cast<const char*>(data->lpData);
    CString commandLine(text, static_cast<int>(strnlen(text, data->cbData)));
    CString path;
    if (!ExtractHandedOverPath(commandLine, &path))
        return FALSE;
    // A dialog or box open over the frame may hold the song: the file waits until it closes.
    if (InModalState()) {
        m_pendingHandOver = path;
        SetTimer(kHandOverTimer, 200, nullptr);
        return TRUE;
    }
    OpenHandedOverFile(path);
    return TRUE;
}

void CMainFrame::OpenHandedOverFile(const CString& path) {
    if (path.IsEmpty() || m_view.QuerySaveChanges() == IDCANCEL)
        return;
    m_view.OpenFile(path);
}

void CMainFrame::OnDropFiles(HDROP drop) {
    const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    CString path;
    if (count > 0) {
        // As long as the name is: names outside CP932 take twice their file-system length.
        std::vector<char> buffer(DragQueryFile(drop, 0, nullptr, 0) + 1, 0);
        if (DragQueryFile(drop, 0, buffer.data(), static_cast<UINT>(buffer.size())) > 0)
            path = buffer.data();
    }
    DragFinish(drop);
    if (path.IsEmpty())
        return;
    if (ExchangeFileDropMode(FALSE, 0) == 1) {
        m_view.LoadFileToClipboard(path);
        SetForegroundWindow();
        return;
    }
    if (m_view.QuerySaveChanges() == IDCANCEL)
        return;
    m_view.OpenFile(path);
}
