#include "app/OutputWnd.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <mutex>
#include <thread>

#include "app/CindelView.h"
#include "app/MainFrm.h"
#include "editing/EditingServices.h"
#include "editing/SelectionTrack.h"
#include "foundation/ClipboardBlock.h"
#include "foundation/IniFile.h"
#include "foundation/Utility.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "platform/gui/DC.h"
#include "platform/gui/ImageList.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/Track.h"
#include "ui/controls/FlatButton.h"
#include "ui/controls/PngLoader.h"
#include "ui/controls/WindowHelpers.h"
#include "ui/frame/CommandMap.h"

namespace {

// The view's sheet switches (they toggle the track list and the play monitor).
// The event list's value column, where a jump puts the cursor.
constexpr int kEventListValueColumn = 7;
// Lines that other threads reported wait for the user-interface thread.
constexpr UINT kForeignLinesMessage = WM_APP + 0x10;
// A report that waits holds no more lines than the pane would keep of it.
constexpr size_t kMaxWaitingLines = COutputWnd::kMaxKeptLines + 1;

COutputWnd* g_outputWnd = nullptr;
// The pane's window for other threads, which may only post to it.
std::atomic<HWND> g_paneWindow{nullptr};

std::atomic<bool> g_uiThreadKnown{false};
std::thread::id g_uiThread;

std::mutex g_foreignMutex;
std::deque<COutputWnd::CStartupLog> g_foreignLines;

bool OnUiThread() {
    return !g_uiThreadKnown || std::this_thread::get_id() == g_uiThread;
}

// Appends a record, dropping the oldest beyond the limit: the pane would delete them at once.
void AppendBounded(std::deque<COutputWnd::CStartupLog>& log, COutputWnd::CStartupLog record) {
    log.push_back(std::move(record));
    while (log.size() > kMaxWaitingLines)
        log.pop_front();
}

// The process's start-up log: lines reported while the pane had no window. User-interface
// thread only; destroyed at exit with the options it holds.
std::deque<COutputWnd::CStartupLog>& StartupLog() {
    static std::deque<COutputWnd::CStartupLog> log;
    return log;
}

void ReportOnUiThread(int image, const CString& text, COutputOption* option);

// The lines other threads left, in the order they came.
void DrainForeignLines() {
    std::deque<COutputWnd::CStartupLog> lines;
    {
        std::lock_guard<std::mutex> lock(g_foreignMutex);
        lines.swap(g_foreignLines);
    }
    for (COutputWnd::CStartupLog& line : lines)
        ReportOnUiThread(line.image, line.text, line.option.release());
}

void ReportOnUiThread(int image, const CString& text, COutputOption* option) {
    if (COutputWnd* pane = COutputWnd::GetInstance(); pane && pane->GetSafeHwnd()) {
        pane->AddLine(image, text, option);
        return;
    }
    COutputWnd::CStartupLog record;
    record.text = text;
    record.image = image;
    record.option.reset(option);
    AppendBounded(StartupLog(), std::move(record));
}

// Where every line goes: the pane, the start-up log, or (from another thread) the queue that
// the user-interface thread empties.
void Report(int image, const CString& text, COutputOption* option) {
    if (!OnUiThread()) {
        COutputWnd::CStartupLog record;
        record.text = text;
        record.image = image;
        record.option.reset(option);
        {
            std::lock_guard<std::mutex> lock(g_foreignMutex);
            AppendBounded(g_foreignLines, std::move(record));
        }
        if (HWND window = g_paneWindow.load())
            ::PostMessage(window, kForeignLinesMessage, 0, 0);
        return;
    }
    DrainForeignLines();
    ReportOnUiThread(image, text, option);
}

class COutputPaneSink : public IOutputLineSink {
public:
    COutputPaneSink() {
        // The log is made first so that it outlives the sink at exit.
        StartupLog();
    }
    ~COutputPaneSink() override {
        if (GetOutputLineSink() == this)
            SetOutputLineSink(nullptr);
    }
    void OutputLine(UINT iconFlags, const CString& text) override {
        Report(GetOutputImage(iconFlags), text, nullptr);
    }
};

COutputPaneSink& PaneSink() {
    static COutputPaneSink sink;
    return sink;
}

const SCommandEntry<COutputWnd> kCommands[] = {
    {ID_OUTPUT_COPY, ID_OUTPUT_COPY, &COutputWnd::OnCopy, nullptr},
    {ID_OUTPUT_CLEAR, ID_OUTPUT_CLEAR, &COutputWnd::OnClearCommand, nullptr},
    {COutputWnd::kCloseButtonId, COutputWnd::kCloseButtonId, &COutputWnd::OnCloseButton, nullptr},
};

} // namespace

// --- Options ---------------------------------------------------------------------------------------

void COutputOptionEventJump::Execute() {
    // Copies first: what the jump sets off may report lines that push this one out of the pane.
    const int track = m_track;
    const int eventIndex = m_eventIndex;
    CCindelView* view = CCindelView::GetInstance();
    CCindelData* song = view ? view->GetData() : nullptr;
    // A line of an earlier song, or of a track deleted since, has nowhere to go.
    if (!song || track < 0 || track >= song->GetTrackCount())
        return;
    view->ShowTrackSheet();
    view->SetCurrentTrack(track, TRUE);
    CCindelData* current = view->GetData();
    CTrack* currentTrack = current ? current->GetCurrentTrack() : nullptr;
    if (eventIndex >= 0 && currentTrack && eventIndex < currentTrack->GetEventCount())
        GetEditingHost()->MoveEventListCursorTo(eventIndex, kEventListValueColumn, true, true, false, false,
                                                true);
}

void COutputOptionTickRange::Execute() {
    const int begin = m_begin;
    const int end = m_end;
    CCindelView* view = CCindelView::GetInstance();
    if (!view)
        return;
    view->ClearSelection(FALSE);
    view->SetSelection(new CSelectionAllTrack(begin, end));
    if (CSelection* selection = view->GetSelection())
        selection->ApplyMarks(true);
    view->SetPlayPosition(begin, TRUE, nullptr, FALSE);
}

// --- The pane --------------------------------------------------------------------------------------

COutputWnd::COutputWnd() {
    g_outputWnd = this;
}

COutputWnd::~COutputWnd() {
    DestroyWindow();
    if (g_outputWnd == this)
        g_outputWnd = nullptr;
}

COutputWnd* COutputWnd::GetInstance() {
    return g_outputWnd;
}

BOOL COutputWnd::Create(CCindelView* view, CWnd* parent) {
    m_view = view;
    if (!parent)
        parent = view;
    if (!CreateEx(0, RegisterPlainWndClass(), "OutputWnd", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                  CRect(0, 0, 5, 5), parent, 0))
        return FALSE;
    g_paneWindow = GetSafeHwnd();

    if (!m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER,
                       CRect(0, 0, 5, 5), this, kListId))
        return FALSE;
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_list.ModifyStyleEx(0, WS_EX_STATICEDGE, SWP_FRAMECHANGED);
    m_list.InsertColumn(0, "", LVCFMT_LEFT, 50);

    CImageList* images = nullptr;
    if (CMainFrame* frame = GetMainFrame()) {
        frame->AttachMainImageList(&m_list);
        images = m_list.GetImageList(LVSIL_SMALL);
    } else {
        // Without a frame (tests and tools) the pane loads the pictures itself when they are there.
        const CString path = GetDataFolder() + "System/Icon.png";
        auto own = std::make_unique<CImageList>();
        if (PathFileExists(path) &&
            LoadImageListFromPng(own.get(), 16, 16, static_cast<UINT>(-1), path, RGB(255, 0, 255))) {
            own->SetBkColor(CLR_NONE);
            m_ownImages = std::move(own);
            images = m_ownImages.get();
            m_list.SetImageList(images, LVSIL_SMALL);
        }
    }

    m_closeButton = std::make_unique<CFlatButton>();
    m_closeButton->CreateWithImage(CRect(1, 2, 19, 20), this, kCloseButtonId, images, kImageClose);
    if (m_closeButton->GetSafeHwnd())
        m_closeButton->SetToolTip("閉じる");
    return TRUE;
}

void COutputWnd::AddLine(int image, CString text, COutputOption* option) {
    std::unique_ptr<COutputOption> owned(option);
    if (!m_list.GetSafeHwnd()) {
        CStartupLog record;
        record.text = text;
        record.image = image;
        record.option = std::move(owned);
        AppendBounded(StartupLog(), std::move(record));
        return;
    }
    while (GetLineCount() > kMaxKeptLines) {
        m_list.DeleteItem(0);
        m_lines.pop_front();
    }
    if (m_showWndAuto)
        ShowPane();
    text.Remove('\r');
    text.Replace('\n', ' ');
    // Image 0 stands for no picture; the frame's list has a picture there.
    const int index = m_list.InsertItem(m_list.GetItemCount(), text, image > kImageNone ? image : -1);
    if (index < 0)
        return;
    m_list.EnsureVisible(index, FALSE);
    m_list.SetItemData(index, reinterpret_cast<DWORD_PTR>(owned.get()));
    SLine line;
    line.image = image;
    line.option = std::move(owned);
    m_lines.insert(m_lines.begin() + std::min<size_t>(static_cast<size_t>(index), m_lines.size()),
                   std::move(line));
}

void COutputWnd::ReplayStartupLog() {
    if (!m_list.GetSafeHwnd())
        return;
    DrainForeignLines();
    std::deque<CStartupLog> records;
    records.swap(StartupLog());
    for (CStartupLog& record : records)
        AddLine(record.image, record.text, record.option.release());
}

void COutputWnd::Clear() {
    if (m_list.GetSafeHwnd())
        m_list.DeleteAllItems();
    m_lines.clear();
}

void COutputWnd::ExchangeSettings(CIniFile& file, BOOL save) {
    bool showWndAuto = m_showWndAuto != 0;
    file.ExchangeBool(save != FALSE, "Output", "ShowWndAuto", &showWndAuto);
    file.ExchangeInt(save != FALSE, "Output", "Height", &m_height, 0, kMaxStoredExtent);
    if (save)
        return;
    m_showWndAuto = showWndAuto ? 1 : 0;
    // A damaged file must not give the pane a negative height.
    if (m_height < 0)
        m_height = 0;
    if (GetLineCount() > 0 && m_showWndAuto)
        ShowPane();
}

int COutputWnd::GetLineCount() const {
    return static_cast<int>(m_lines.size());
}

CString COutputWnd::GetLineText(int index) const {
    if (index < 0 || index >= GetLineCount())
        return CString();
    return m_list.GetItemText(index, 0);
}

int COutputWnd::GetLineImage(int index) const {
    if (index < 0 || index >= GetLineCount())
        return kImageNone;
    return m_lines[static_cast<size_t>(index)].image;
}

COutputOption* COutputWnd::GetLineOption(int index) const {
    if (index < 0 || index >= GetLineCount())
        return nullptr;
    return m_lines[static_cast<size_t>(index)].option.get();
}

int COutputWnd::GetStartupLogCount() {
    return static_cast<int>(StartupLog().size());
}

void COutputWnd::ShowPane() {
    if (m_view)
        m_view->ShowOutputPane();
    else
        m_shown = 1;
}

void COutputWnd::HidePane() {
    if (m_view)
        m_view->HideOutputPane();
    else
        m_shown = 0;
}

BOOL COutputWnd::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    if (DispatchCommandMap(this, kCommands, id, code, extra, handlerInfo))
        return TRUE;
    return CWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

void COutputWnd::OnCopy(UINT) {
    const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (selected < 0)
        return;
    const CString text = m_list.GetItemText(selected, 0);
    if (!text.IsEmpty())
        CopyTextToClipboard(text);
}

void COutputWnd::OnClearCommand(UINT) {
    Clear();
}

void COutputWnd::OnCloseButton(UINT) {
    HidePane();
}

void COutputWnd::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    LayoutList();
}

void COutputWnd::LayoutList() {
    if (!m_list.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // The close button's column on the left, the two edge rows at the bottom.
    CRect listRect(client.left + 20, client.top, client.right, client.bottom - 4);
    if (listRect.right < listRect.left)
        listRect.right = listRect.left;
    if (listRect.bottom < listRect.top)
        listRect.bottom = listRect.top;
    m_list.MoveWindow(&listRect);
    CRect inner;
    m_list.GetClientRect(&inner);
    // The column leaves room for a vertical scroll bar, so that one never brings a horizontal one.
    const int scrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    int width = inner.Width();
    if (m_list.GetStyle() & WS_VSCROLL)
        width += scrollWidth;
    width -= scrollWidth + 2;
    m_list.SetColumnWidth(0, std::max(width, 0));
    Invalidate();
}

void COutputWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int height = client.Height();
    dc.FillSolidRect(client.left, client.top, client.Width(), std::max(height - 2, 0),
                     GetSysColor(COLOR_BTNFACE));
    if (height >= 2)
        dc.FillSolidRect(client.left, client.bottom - 2, client.Width(), 1, GetSysColor(COLOR_BTNSHADOW));
    if (height >= 1)
        dc.FillSolidRect(client.left, client.bottom - 1, client.Width(), 1, GetSysColor(COLOR_BTNHIGHLIGHT));
}

void COutputWnd::OnDestroy() {
    if (g_paneWindow.load() == GetSafeHwnd())
        g_paneWindow = nullptr;
    CWnd::OnDestroy();
    Clear();
}

BOOL COutputWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || header->idFrom != static_cast<UINT_PTR>(kListId))
        return CWnd::OnNotify(wParam, lParam, result);
    const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(header);
    if (header->code == NM_RCLICK) {
        CMainFrame* frame = GetMainFrame();
        const bool shown = item->iItem >= 0 && frame;
        if (shown)
            frame->ShowContextMenu(0);
        if (result)
            *result = shown ? 1 : 0;
        return TRUE;
    }
    if (header->code == NM_DBLCLK) {
        const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
        if (item->iItem >= 0 && item->iItem == selected)
            if (COutputOption* option = GetLineOption(selected))
                option->Execute();
        if (result)
            *result = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

LRESULT COutputWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kForeignLinesMessage) {
        DrainForeignLines();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// --- Reporting -------------------------------------------------------------------------------------

int GetOutputImage(UINT iconFlags) {
    if (iconFlags & MB_ICONINFORMATION)
        return COutputWnd::kImageInformation;
    if ((iconFlags & MB_ICONWARNING) == MB_ICONWARNING)
        return COutputWnd::kImageWarning;
    if (iconFlags & MB_ICONERROR)
        return COutputWnd::kImageError;
    return COutputWnd::kImageNone;
}

void InstallOutputSink() {
    g_uiThread = std::this_thread::get_id();
    g_uiThreadKnown = true;
    SetOutputLineSink(&PaneSink());
}

void OutputMessageWithOption(COutputOption* option, UINT iconFlags, LPCSTR format, ...) {
    if (!GetOutputLineSink() && OnUiThread())
        InstallOutputSink();
    va_list arguments;
    va_start(arguments, format);
    CString text;
    text.FormatV(format ? format : "", arguments);
    va_end(arguments);
    Report(GetOutputImage(iconFlags), text, option);
}
