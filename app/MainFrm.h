#pragma once

// The application's only top-level window. It embeds the main view and owns everything around
// it: the status bar, the command image list, the shortcut table, the toolbar manager with
// seven toolbars, the MIDI-input listener list and the MIDI-thru listener. It routes commands
// (view first, then itself and the application), pre-translates keys through the shortcut table,
// and offers the panes their services (status-bar texts, context menus, focus hand-back, the
// play-time panels). User-interface thread only.

#include <memory>
#include <set>

#include "app/CindelView.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/StatusBar.h"
#include "ui/frame/FrameServices.h"

class CAccelerator;
class CIconMenu;
class CListCtrl;
class CCustomToolBar;
class CCustomToolBarManager;
class CCustomToolBarChild;
class CFunctionKeyBar;
class CMidiInEventListenerManager;
class CMidiInEventListenerEchoBack;
class CInstanceServer;
class CMarkBar;
class CPopupMenuData;
class CRecordDlg;
class CSearchDlg;
class CTrackBar;
class CTrackMonitorBar;

class CMainFrame : public CFrameWnd, public IFrameServices {
public:
    static constexpr int kToolBarCount = 7;
    // The status bar's panes.
    static constexpr int kPaneMessage = 0;
    static constexpr int kPanePosition = 1;
    static constexpr int kPaneValue = 2;
    static constexpr int kPaneSelection = 3;

    CMainFrame();
    ~CMainFrame() override;

    // The process's frame; null before it is constructed and after it is destroyed.
    static CMainFrame* GetInstance();

    // Called once by the application after the frame is loaded.
    void RestoreWindowState();

    // Per-resolution files: "Window%dx%d.ini" (in the per-user folder, GetWindowIniName of the
    // frame services) and "WindowBar%dx%d.dat".
    static CString GetWindowBarFileName();
    void SaveDockState();
    void LoadDockState();

    // Status bar.
    void SetPositionText(const CString& text) override;
    void SetValueText(const CString& text) override;
    void SetValueNumber(int value);
    void SetPaneText(int pane, const CString& text);
    CString GetPaneText(int pane) const;

    // Shows sub-menu subMenu of menu resource 130 at the cursor; commands come to the frame.
    void ShowContextMenu(int subMenu) override;
    // Shows a customisable popup menu (PopupMenuData.h) at the cursor; commands come to the frame.
    void ShowCustomPopupMenu(CPopupMenuData* menu) override;
    void TakeFocusFromToolBars(CWnd* window) override;
    void UpdateCurrentTimeWnds(BOOL force);
    void AttachMainImageList(CListCtrl* list) override;
    CImageList& GetImageList() override { return m_imageList; }

    // Lets an open recording dialog commit what it holds before an edit.
    void BeforeEdit() override;
    // Lets an open recording dialog hand what it holds to the song before the song is asked
    // about, closed or replaced, so that the save question counts it and no take outlives its song.
    void CommitRecording();
    // MainFrmRecord.cpp: the one open recording dialog (null when none); closing destroys the
    // window and deletes the dialog.
    CRecordDlg* GetRecordDialog() const { return m_recordDlg; }
    void CloseRecordDialog() override;
    void OnRecordDialog(UINT id);
    void OnUpdateRecordDialog(CCmdUI* cmdUI);
    // The view's playback notifications for the open recording dialog.
    void NotifyRecordPlaybackStarted();
    void NotifyRecordPlaybackStopped();
    // The modeless chord search window, owned like the recording dialog: Edit > Search opens it
    // and closes it again; null while it is closed.
    CSearchDlg* GetSearchDialog() const;
    void CloseSearchDialog() override;
    bool IsSearchDialog(const CWnd* window) const override;
    void OnSearch(UINT id);
    void OnUpdateSearch(CCmdUI* cmdUI);
    // Reads (save FALSE: the stored value, mode when there is none) or writes "FileDropMode":
    // 1 puts a dropped file on the clipboard, anything else opens it.
    static int ExchangeFileDropMode(BOOL save, int mode);

    CCindelView& GetView() { return m_view; }
    CCustomToolBarManager* GetToolBarManager() const { return m_toolBarManager.get(); }
    CCustomToolBar* GetToolBar(int index) const;
    CAccelerator* GetAccelerator() const override { return m_accelerator.get(); }
    // The menus' renderer: command pictures and shortcut texts; null before the window exists.
    CIconMenu* GetIconMenu() const { return m_iconMenu.get(); }
    // The menu bar's items show the shortcut of their command again (after the keys changed).
    void ShowShortcutsInMenus();
    CMidiInEventListenerManager* GetMidiInListeners() const override { return m_listeners.get(); }
    CMidiInEventListenerEchoBack* GetEchoBack() const override { return m_echoBack.get(); }
    CMarkBar* GetMarkBar() const { return m_markBar.get(); }
    CTrackBar* GetTrackBar() const { return m_trackBar.get(); }
    CFunctionKeyBar* GetFunctionKeyBar() const { return m_functionKeyBar.get(); }
    CTrackMonitorBar* GetTrackMonitorBar() const { return m_trackMonitorBar.get(); }
    void OnToggleFunctionKeyBar(UINT id);
    void OnUpdateFunctionKeyBar(CCmdUI* cmdUI);
    BOOL TakeKeyForEventList(const MSG* message);
    bool IsApplicationActive() const { return m_applicationActive != 0; }
    void SetClosingForRelaunch(bool on) { m_closingForRelaunch = on ? 1 : 0; }
    // The session ends now without leave to ask (WM_ENDSESSION; SIGTERM, SIGINT and the loss of
    // the display come here too): a take not yet in the song is committed, a modified song is
    // kept in the backup file, and SaveSettingsAtEnd writes what a close writes.
    void OnEndSessionWithoutInteraction();

    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
    // The frame services of the windows below.
    CFrameWnd* GetFrameWnd() override { return this; }
    using CFrameWnd::SetMessageText;
    void SetMessageText(const char* text) override { CFrameWnd::SetMessageText(text); }
    void UpdateTrackBarSelection() override;
    void RedrawFunctionKeys() override;
    BOOL PreTranslateMessage(MSG* message) override;
    BOOL DestroyWindow() override;

    // Command handlers.
    void OnLockBars(UINT id);
    void OnUpdateLockBars(CCmdUI* cmdUI);
    // View > Track Monitor Bar and View > Customize Track Monitor Bar.
    void OnViewTrackMonitorBar(UINT id);
    void OnUpdateViewTrackMonitorBar(CCmdUI* cmdUI);
    void OnCustomizeTrackMonitorBar(UINT id);
    void OnAppExit(UINT id);
    // View > Toolbar > Customize: runs the toolbar customisation and applies what it changed.
    void OnCustomizeToolBars();
    // MainFrmPreferences.cpp.
    void OnExportPreferences(UINT id);
    void OnImportPreferences(UINT id);
    void OnBugReport(UINT id);
    void OnModuleFileInfo(UINT id);
    // MainFrmConfig.cpp: the preferences dialog, the bars' toggles and the manual.
    void OnPreferences(UINT id);
    void OnToggleBar(UINT id);
    void OnUpdateToggleBar(CCmdUI* cmdUI);
    void OnHelpManual(UINT id);
    // The project's web site, set when the program is built (CINDEL_OFFICIAL_SITE); without one
    // the command is disabled.
    void OnHelpOfficialSite(UINT id);
    void OnUpdateHelpOfficialSite(CCmdUI* cmdUI);
    static CString GetOfficialSite();
    // The manual's page beside the program.
    static CString GetManualPath();
    bool IsClosingForRelaunch() const { return m_closingForRelaunch != 0; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& create) override;
    int OnCreate(LPCREATESTRUCT create) override;
    void OnClose() override;
    void OnDestroy() override;
    void OnSetFocus(CWnd* oldWindow) override;
    void OnActivateApp(BOOL active, DWORD threadId) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // MainFrmToolBars.cpp: the toolbar manager, the toolbars and their child controls.
    void InitToolBarManager();
    void CreateToolBars();
    void ShowToolBarDropDownMenu(UINT command, CPoint point);
    BOOL OnToolBarCommandMsg(UINT id, int code, void* extra, void* handlerInfo);
    BOOL OnToolBarChildNotify(WPARAM wParam, LPARAM lParam);
    BOOL OnTimePanelWheel(UINT flags, short delta, CPoint point);
    // MainFrmPreferences.cpp: the preferences export and import (the program starts itself
    // again with the chosen archive and closes), the problem report and the definition
    // information.
    BOOL OnPreferencesCommandMsg(UINT id, int code, void* extra, void* handlerInfo);
    void RelaunchForPreferences(bool exportMode);
    // Has the owners of the files the preferences dialog wrote read them again; appliedPages are
    // the numbers of the pages whose Apply ran (those that were shown).
    void ApplyWrittenPreferences(const std::set<CString>& files, const std::set<int>& appliedPages);
    // MainFrmKeys.cpp: the menus' renderer and the shortcut table.
    void InitMenusAndShortcuts();
    // The dialog bars, created and docked after the toolbars.
    void CreateDialogBars();
    // The tools' settings read after the window is placed and stored at close.
    void RestoreToolSettings();
    void StoreToolSettings();
    // A second start's command line (WM_COPYDATA) and dropped files.
    BOOL OnCopyData(const void* copyData);
    void OpenHandedOverFile(const CString& path);
    // The end of the desktop session (WM_QUERYENDSESSION): FALSE keeps the session going.
    BOOL OnQueryEndSession();
    // Everything the program keeps when it ends, however it ends: with layouts, the layouts of
    // the sheets, the track list and the output pane and the tools' settings (a close before a
    // preferences relaunch leaves those out), then the frame's settings and the view's.
    void SaveSettingsAtEnd(bool layouts);
    // The window placement, the toolbars and the docking state.
    void SaveFrameSettings();
    void OnDropFiles(HDROP drop);

    // Members in the order they are made.
    CStatusBar m_statusBar;
    CCindelView m_view;
    CImageList m_imageList;
    std::unique_ptr<CAccelerator> m_accelerator;
    std::unique_ptr<CIconMenu> m_iconMenu;
    std::unique_ptr<CCustomToolBarManager> m_toolBarManager;
    std::unique_ptr<CCustomToolBar> m_toolBars[kToolBarCount];
    std::unique_ptr<CMidiInEventListenerManager> m_listeners;
    std::unique_ptr<CMidiInEventListenerEchoBack> m_echoBack;
    std::unique_ptr<CMarkBar> m_markBar;
    std::unique_ptr<CTrackBar> m_trackBar;
    std::unique_ptr<CFunctionKeyBar> m_functionKeyBar;
    std::unique_ptr<CTrackMonitorBar> m_trackMonitorBar;
    BYTE m_applicationActive = 0;
    BYTE m_closingForRelaunch = 0;
    // The close wrote the settings: the destruction that follows does not write them again.
    BYTE m_settingsSavedAtClose = 0;
    std::unique_ptr<CInstanceServer> m_instanceServer;
    // A file a second start handed over while a dialog or box was open: it opens once the last
    // one has closed (the newest hand-over wins).
    CString m_pendingHandOver;
    CRecordDlg* m_recordDlg = nullptr;
    // A closed dialog whose window is gone, deleted at the next opening or closing: its own
    // OK, Cancel and close handlers close it and still run on it afterwards.
    std::unique_ptr<CRecordDlg> m_closedRecordDlg;
    CSearchDlg* m_searchDlg = nullptr;
    std::unique_ptr<CSearchDlg> m_closedSearchDlg; // as m_closedRecordDlg
};

// The process-wide frame (null when there is none).
CMainFrame* GetMainFrame();
