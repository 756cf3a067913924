#include "app/LongJob.h"

#include <algorithm>

#include "app/MainFrm.h"
#include "platform/core/Thread.h"
#include "platform/gui/BusyScope.h"
#include "platform/gui/Cursor.h"

namespace {

// Painting between steps: often enough that the window answers the window system's requests
// within a frame or two, seldom enough that the job itself keeps the core.
constexpr DWORD kPumpIntervalMilliseconds = 30;

CLongJob* g_outermostJob = nullptr;
bool g_showAtOnce = false;
long g_shown = 0;
CString g_lastShownText;

} // namespace

CLongJob::CLongJob(const CString& caption, int delayMilliseconds)
    : m_caption(caption), m_start(timeGetTime()),
      m_delay(static_cast<DWORD>(std::max(delayMilliseconds, 0))) {
    if (g_outermostJob)
        return;
    g_outermostJob = this;
    m_outermost = true;
    m_previous = SetProgressSink(this);
}

CLongJob::~CLongJob() {
    if (!m_outermost)
        return;
    SetProgressSink(m_previous);
    g_outermostJob = nullptr;
    // The caption goes with the job; a caller that has news of the result says it afterwards.
    if (m_busy) {
        if (CMainFrame* frame = GetMainFrame())
            frame->SetMessageText("");
    }
    // What the windows held back (their paints, posted messages, size changes) follows now.
    m_busy.reset();
    m_waitCursor.reset();
}

void CLongJob::OnProgress(long long done, long long total) {
    const DWORD now = timeGetTime();
    if (!m_busy) {
        if (!g_showAtOnce && now - m_start < m_delay)
            return;
        m_waitCursor = std::make_unique<CWaitCursor>();
        m_busy = std::make_unique<CBusyScope>();
        ++g_shown;
    } else if (now - m_lastPump < kPumpIntervalMilliseconds) {
        return;
    }
    const int percent =
        total > 0 ? static_cast<int>(std::min<long long>(100, std::max<long long>(0, done) * 100 / total))
                  : -1;
    if (percent != m_lastPercent) {
        m_lastPercent = percent;
        CString text = m_caption + " ...";
        if (percent >= 0) {
            CString figure;
            figure.Format(" %d%%", percent);
            text += figure;
        }
        g_lastShownText = text;
        if (CMainFrame* frame = GetMainFrame())
            frame->SetMessageText(text);
    }
    m_busy->Pump();
    m_lastPump = timeGetTime();
}

void CLongJob::SetShowAtOnceForTests(bool atOnce) {
    g_showAtOnce = atOnce;
}

long CLongJob::GetShownCount() {
    return g_shown;
}

CString CLongJob::GetLastShownText() {
    return g_lastShownText;
}
