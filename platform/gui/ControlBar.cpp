#include "platform/gui/ControlBar.h"

#include <QPointer>
#include <QToolBar>

#include "platform/core/Charset.h"
#include "platform/gui/FrameWnd.h"

struct CControlBar::SPrivate {
    QPointer<QToolBar> container;
    bool ownsContainer = false;
    HWND frame = nullptr;
};

CControlBar::CControlBar() : m_private(std::make_unique<SPrivate>()) {}

CControlBar::~CControlBar() {
    if (GetSafeHwnd())
        DestroyWindow();
}

QToolBar* CControlBar::GetContainer() const {
    return m_private->container.data();
}

void CControlBar::AttachToFrame(CWnd* parent, QToolBar* container, bool ownsContainer) {
    m_private->container = container;
    m_private->ownsContainer = ownsContainer;
    auto* frame = dynamic_cast<CFrameWnd*>(parent);
    m_pDockSite = frame;
    m_private->frame = frame ? frame->GetSafeHwnd() : nullptr;
    if (frame)
        frame->AddBar(this);
    if (container) {
        // The toolkit's saved layout finds each bar by this name.
        container->setObjectName(QStringLiteral("Bar%1").arg(GetDlgCtrlID()));
        CString title;
        GetWindowText(title);
        container->setWindowTitle(QString::fromStdU16String(Cp932ToUtf16(title)));
        container->setMovable((m_dwStyle & CBRS_GRIPPER) != 0);
        container->setFloatable(true);
        container->setAllowedAreas(Qt::NoToolBarArea);
    }
    SetBarStyle(m_dwStyle);
}

void CControlBar::SetBarStyle(DWORD style) {
    m_dwStyle = style & CBRS_ALL;
    if (QToolBar* container = GetContainer())
        container->setMovable((m_dwStyle & CBRS_GRIPPER) != 0 && m_dwDockStyle != 0);
}

void CControlBar::EnableDocking(DWORD style) {
    m_dwDockStyle = style & CBRS_ALIGN_ANY;
    QToolBar* container = GetContainer();
    if (!container)
        return;
    Qt::ToolBarAreas areas = Qt::NoToolBarArea;
    if (m_dwDockStyle & CBRS_ALIGN_TOP)
        areas |= Qt::TopToolBarArea;
    if (m_dwDockStyle & CBRS_ALIGN_BOTTOM)
        areas |= Qt::BottomToolBarArea;
    if (m_dwDockStyle & CBRS_ALIGN_LEFT)
        areas |= Qt::LeftToolBarArea;
    if (m_dwDockStyle & CBRS_ALIGN_RIGHT)
        areas |= Qt::RightToolBarArea;
    container->setAllowedAreas(areas);
    container->setMovable((m_dwStyle & CBRS_GRIPPER) != 0 && m_dwDockStyle != 0);
}

BOOL CControlBar::IsFloating() const {
    QToolBar* container = GetContainer();
    return container && container->isFloating();
}

BOOL CControlBar::IsVisible() const {
    if (QToolBar* container = GetContainer())
        return container->isVisible() && IsWindowVisible();
    return IsWindowVisible();
}

BOOL CControlBar::IsHorizontal() const {
    if (QToolBar* container = GetContainer())
        return container->orientation() == Qt::Horizontal;
    return (m_dwStyle & CBRS_ORIENT_VERT) == 0;
}

CSize CControlBar::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
    CSize size = m_sizeDefault;
    if (size.cx <= 0 || size.cy <= 0) {
        CRect window;
        GetWindowRect(&window);
        size = CSize(window.Width(), window.Height());
    }
    if (stretch && m_pDockSite && m_pDockSite->GetSafeHwnd()) {
        CRect frame;
        m_pDockSite->GetClientRect(&frame);
        if (horizontal)
            size.cx = frame.Width();
        else
            size.cy = frame.Height();
    }
    return size;
}

CSize CControlBar::CalcDynamicLayout(int, DWORD mode) {
    return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZ) != 0);
}

void CControlBar::ApplyLayout() {
    if (m_inLayout || !GetSafeHwnd() || !GetContainer() || GetContainer() == GetWidget())
        return;
    m_inLayout = true;
    const bool horizontal = IsHorizontal();
    const CSize size = CalcFixedLayout(TRUE, horizontal);
    if (QWidget* widget = GetWidget()) {
        // Docked along a side the bar keeps its thickness and takes the length it is given.
        if (horizontal) {
            widget->setMinimumSize(0, 0);
            widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            widget->setFixedHeight(std::max(static_cast<int>(size.cy), 1));
            widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        } else {
            widget->setMinimumSize(0, 0);
            widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            widget->setFixedWidth(std::max(static_cast<int>(size.cx), 1));
            widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        }
    }
    m_inLayout = false;
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM: {
        // The bar's own handlers first, then its owner's.
        if (message == WM_COMMAND && OnCommand(wParam, lParam))
            return 1;
        LRESULT result = 0;
        if (message == WM_NOTIFY && OnNotify(wParam, lParam, &result))
            return result;
        CWnd* owner = GetOwner();
        if (owner && owner != this)
            return owner->SendMessage(message, wParam, lParam);
        return CControlWnd::WindowProc(message, wParam, lParam);
    }
    case WM_SIZE: {
        const LRESULT result = CControlWnd::WindowProc(message, wParam, lParam);
        if (GetSafeHwnd())
            ApplyLayout();
        return result;
    }
    case WM_NCDESTROY: {
        if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(m_private->frame)))
            frame->RemoveBar(this);
        m_pDockSite = nullptr;
        QPointer<QToolBar> container = m_private->container;
        const bool owns = m_private->ownsContainer;
        m_private->container = nullptr;
        const LRESULT result = CControlWnd::WindowProc(message, wParam, lParam);
        if (owns && container)
            container->deleteLater();
        return result;
    }
    default:
        return CControlWnd::WindowProc(message, wParam, lParam);
    }
}
