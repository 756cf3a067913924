#pragma once

// The output pane: background and non-fatal problems appear as lines with an information,
// warning or error picture at the bottom of the main view. A line may carry an action that a
// double click runs (jump to an event, select a tick range). Lines reported before the pane
// exists wait in the start-up log and are shown once the main window is up. OutputMessage and
// OutputMessageWithOption (and the platform's output-line sink, which the pane installs) are how
// the whole program reports. User-interface thread only.
//
// OutputMessage itself is the platform's (platform/core/MessageSink.h).

#include <deque>
#include <memory>

#include "platform/core/Collections.h"
#include "platform/gui/ListCtrl.h"
#include "platform/gui/Wnd.h"

class CCindelView;
class CFlatButton;
class CImageList;
class CIniFile;

// The action of a line.
class COutputOption {
public:
    virtual ~COutputOption() = default;
    // Run on a double click; the base does nothing.
    virtual void Execute() {}
};

// Makes the track current and puts the event-list cursor on the event (below 0: the track only).
class COutputOptionEventJump : public COutputOption {
public:
    COutputOptionEventJump(int track, int eventIndex) : m_track(track), m_eventIndex(eventIndex) {}
    void Execute() override;
    int GetTrack() const { return m_track; }
    int GetEventIndex() const { return m_eventIndex; }

private:
    int m_track;
    int m_eventIndex;
};

// Selects the tick range over all tracks and moves the play position to its start.
class COutputOptionTickRange : public COutputOption {
public:
    COutputOptionTickRange(int begin, int end) : m_begin(begin), m_end(end) {}
    void Execute() override;
    int GetBegin() const { return m_begin; }
    int GetEnd() const { return m_end; }

private:
    int m_begin;
    int m_end;
};

class COutputWnd : public CWnd {
public:
    static constexpr int kListId = 2000;
    static constexpr int kCloseButtonId = 2001;
    // The list keeps at most this many lines before a new one is added.
    static constexpr int kMaxKeptLines = 256;
    // Pictures of the frame's command image list.
    static constexpr int kImageNone = 0;
    static constexpr int kImageWarning = 24;
    static constexpr int kImageInformation = 25;
    static constexpr int kImageError = 26;
    static constexpr int kImageClose = 8;

    // A line reported before the pane had its window.
    struct CStartupLog {
        CString text;
        int image = kImageNone;
        std::unique_ptr<COutputOption> option;
    };

    COutputWnd();
    ~COutputWnd() override;

    // The one pane of the process; null when there is none.
    static COutputWnd* GetInstance();

    // A hidden child of parent (null: of the view). view may be null (tests): the pane then
    // keeps its shown flag itself and lays nothing out.
    using CWnd::Create;
    BOOL Create(CCindelView* view, CWnd* parent = nullptr);
    // Takes ownership of option (may be null). Without a window the line joins the start-up log.
    void AddLine(int image, CString text, COutputOption* option);
    // Adds the lines of the start-up log in the order reported and empties it; nothing while
    // the pane has no window.
    void ReplayStartupLog();
    void Clear();
    // Section "Output": "ShowWndAuto" and "Height".
    void ExchangeSettings(CIniFile& file, BOOL save);

    bool IsShown() const { return m_shown != 0; }
    void SetShown(bool shown) { m_shown = shown ? 1 : 0; }
    int GetHeight() const { return m_height; }
    void SetHeight(int height) { m_height = height; }
    bool IsShowWndAuto() const { return m_showWndAuto != 0; }
    void SetShowWndAuto(bool on) { m_showWndAuto = on ? 1 : 0; }
    int GetLineCount() const;
    // Empty, 0 and null for an index out of range.
    CString GetLineText(int index) const;
    int GetLineImage(int index) const;
    COutputOption* GetLineOption(int index) const;
    CListCtrl& GetList() { return m_list; }
    CFlatButton* GetCloseButton() const { return m_closeButton.get(); }
    // The number of records waiting in the process's start-up log.
    static int GetStartupLogCount();

    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
    // Command handlers: Copy and Clear of the context menu, and the close button.
    void OnCopy(UINT id);
    void OnClearCommand(UINT id);
    void OnCloseButton(UINT id);

protected:
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    void OnDestroy() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct SLine {
        int image = kImageNone;
        std::unique_ptr<COutputOption> option;
    };
    void ShowPane();
    void HidePane();
    void LayoutList();

    CCindelView* m_view = nullptr;
    BYTE m_shown = 0;
    BYTE m_showWndAuto = 1;
    int m_height = 100;
    CListCtrl m_list;
    // The lines of the list, in its order: their pictures and the options they own.
    std::deque<SLine> m_lines;
    // The command pictures when there is no frame to lend its list.
    std::unique_ptr<CImageList> m_ownImages;
    std::unique_ptr<CFlatButton> m_closeButton;
};

// The picture of a line from MessageBox icon flags: information 25, warning 24, error 26, none 0.
int GetOutputImage(UINT iconFlags);
// Installs the output-line sink of the platform (platform/core/MessageSink.h, whose OutputLine
// and OutputMessage the engine uses) that adds lines to the pane, or to the start-up log while
// the pane has no window. The application installs it first thing, on the user-interface
// thread; lines kept before arrive in order. Lines reported on another thread are handed to the
// user-interface thread and added there.
void InstallOutputSink();
// A printf-style report with an action; the pane (or the start-up log) takes ownership of
// option. Installs the sink first when no sink is installed, so that the lines kept before keep
// their place.
void OutputMessageWithOption(COutputOption* option, UINT iconFlags, LPCSTR format, ...)
    __attribute__((format(printf, 3, 4)));
