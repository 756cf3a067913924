#include "platform/core/MessageSink.h"

#include <atomic>
#include <mutex>

namespace {
constexpr size_t kMaxPendingLines = 1000;
std::atomic<IMessageBoxSink*> g_boxSink{nullptr};
std::mutex g_lineMutex;
IOutputLineSink* g_lineSink = nullptr;
std::vector<std::pair<UINT, CString>> g_pendingLines;
} // namespace

void SetMessageBoxSink(IMessageBoxSink* sink) { g_boxSink = sink; }
IMessageBoxSink* GetMessageBoxSink() { return g_boxSink; }

void SetOutputLineSink(IOutputLineSink* sink) {
    std::vector<std::pair<UINT, CString>> pending;
    {
        std::lock_guard<std::mutex> lock(g_lineMutex);
        g_lineSink = sink;
        if (sink)
            pending.swap(g_pendingLines);
    }
    for (const auto& [flags, text] : pending)
        sink->OutputLine(flags, text);
}

IOutputLineSink* GetOutputLineSink() {
    std::lock_guard<std::mutex> lock(g_lineMutex);
    return g_lineSink;
}

int DefaultButtonOf(UINT type) {
    static const int kButtons[6][3] = {
        {IDOK, IDOK, IDOK},       {IDOK, IDCANCEL, IDCANCEL},   {IDABORT, IDRETRY, IDIGNORE},
        {IDYES, IDNO, IDCANCEL},  {IDYES, IDNO, IDNO},          {IDRETRY, IDCANCEL, IDCANCEL},
    };
    const UINT kind = type & MB_TYPEMASK;
    const UINT button = (type & MB_DEFMASK) >> 8;
    return kButtons[kind < 6 ? kind : 0][button < 3 ? button : 0];
}

int AfxMessageBox(const CString& text, UINT type) {
    if (IMessageBoxSink* sink = g_boxSink)
        return sink->ShowMessageBox(text, type);
    return DefaultButtonOf(type);
}

void OutputLine(UINT iconFlags, const CString& text) {
    IOutputLineSink* sink;
    {
        std::lock_guard<std::mutex> lock(g_lineMutex);
        sink = g_lineSink;
        if (!sink) {
            // Bounded, so that a program that never installs a sink cannot grow without end.
            if (g_pendingLines.size() < kMaxPendingLines)
                g_pendingLines.emplace_back(iconFlags, text);
            return;
        }
    }
    sink->OutputLine(iconFlags, text);
}

void OutputMessage(UINT iconFlags, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    CString text;
    text.FormatV(format, arguments);
    va_end(arguments);
    OutputLine(iconFlags, text);
}

CMessageRecorder::CMessageRecorder() : m_previousBoxSink(GetMessageBoxSink()), m_previousLineSink(GetOutputLineSink()) {
    SetMessageBoxSink(this);
    SetOutputLineSink(this);
}

CMessageRecorder::~CMessageRecorder() {
    SetMessageBoxSink(m_previousBoxSink);
    SetOutputLineSink(m_previousLineSink);
}

int CMessageRecorder::ShowMessageBox(const CString& text, UINT type) {
    m_boxes.push_back({text, type});
    if (!m_replies.empty()) {
        const int reply = m_replies.front();
        m_replies.erase(m_replies.begin());
        return reply;
    }
    return DefaultButtonOf(type);
}

void CMessageRecorder::OutputLine(UINT iconFlags, const CString& text) { m_lines.push_back({iconFlags, text}); }
