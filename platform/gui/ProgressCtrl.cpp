#include "platform/gui/ProgressCtrl.h"

#include <algorithm>

#include <QProgressBar>

#include "platform/gui/ControlWidget.h"

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, "msctls_progress32", "", style | WS_CHILD, rect, parent, id);
}

QWidget* CProgressCtrl::CreateWidget(QWidget* parentWidget, const CREATESTRUCT& create) {
    auto* bar = new TControlWidget<QProgressBar>(parentWidget);
    bar->setTextVisible(false);
    bar->setOrientation((create.style & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
    bar->setRange(m_lower, m_upper);
    bar->setValue(m_position);
    m_bar = bar;
    return bar;
}

void CProgressCtrl::SetRange32(int lower, int upper) {
    m_lower = lower;
    m_upper = upper;
    m_position = std::clamp(m_position, std::min(lower, upper), std::max(lower, upper));
    if (m_bar && !(GetStyle() & PBS_MARQUEE)) {
        m_bar->setRange(std::min(lower, upper), std::max(lower, upper));
        m_bar->setValue(m_position);
    }
}

void CProgressCtrl::GetRange(int& lower, int& upper) const {
    lower = m_lower;
    upper = m_upper;
}

int CProgressCtrl::SetPos(int position) {
    const int old = m_position;
    m_position = std::clamp(position, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
    if (m_bar)
        m_bar->setValue(m_position);
    return old;
}

int CProgressCtrl::GetPos() const {
    return m_position;
}

int CProgressCtrl::OffsetPos(int offset) {
    return SetPos(m_position + offset);
}

int CProgressCtrl::SetStep(int step) {
    const int old = m_step;
    m_step = step;
    return old;
}

int CProgressCtrl::StepIt() {
    const int old = m_position;
    int position = m_position + m_step;
    if (position > std::max(m_lower, m_upper))
        position = std::min(m_lower, m_upper) + (position - std::max(m_lower, m_upper));
    SetPos(position);
    return old;
}

COLORREF CProgressCtrl::SetBarColor(COLORREF color) {
    if (m_bar && color != CLR_DEFAULT) {
        QPalette palette = m_bar->palette();
        palette.setColor(QPalette::Highlight, QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
        m_bar->setPalette(palette);
    }
    return CLR_DEFAULT;
}

COLORREF CProgressCtrl::SetBkColor(COLORREF color) {
    if (m_bar && color != CLR_DEFAULT) {
        QPalette palette = m_bar->palette();
        palette.setColor(QPalette::Base, QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
        palette.setColor(QPalette::Window, QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
        m_bar->setPalette(palette);
    }
    return CLR_DEFAULT;
}

BOOL CProgressCtrl::SetMarquee(BOOL on, UINT) {
    if (!m_bar || !(GetStyle() & PBS_MARQUEE))
        return FALSE;
    if (on)
        m_bar->setRange(0, 0);
    else
        m_bar->setRange(std::min(m_lower, m_upper), std::max(m_lower, m_upper));
    return TRUE;
}

LRESULT CProgressCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case PBM_SETRANGE:
        SetRange32(LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam)));
        return 0;
    case PBM_SETRANGE32:
        SetRange32(static_cast<int>(static_cast<std::intptr_t>(wParam)), static_cast<int>(lParam));
        return 0;
    case PBM_SETPOS:
        return SetPos(static_cast<int>(static_cast<std::intptr_t>(wParam)));
    case PBM_DELTAPOS:
        return OffsetPos(static_cast<int>(static_cast<std::intptr_t>(wParam)));
    case PBM_SETSTEP:
        return SetStep(static_cast<int>(static_cast<std::intptr_t>(wParam)));
    case PBM_STEPIT:
        return StepIt();
    case PBM_GETPOS:
        return GetPos();
    default:
        return CControlWnd::DefWindowProc(message, wParam, lParam);
    }
}
