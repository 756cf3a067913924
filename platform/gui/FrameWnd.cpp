#include "platform/gui/FrameWnd.h"
#include "platform/gui/ToolTipCtrl.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QToolBar>
#include <QUrl>

#include "platform/core/Charset.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/ControlWidget.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/MenuInternal.h"
#include "platform/gui/Resource.h"
#include "platform/gui/StatusBar.h"
#include "platform/gui/ToolBar.h"
#include "platform/gui/WinApp.h"

struct HDROP__ {
    std::vector<CString> files;
    POINT point;
};

namespace {

// The drops the program has not finished yet.
std::unordered_set<HDROP>& LiveDrops() {
    static std::unordered_set<HDROP> drops;
    return drops;
}

std::vector<HWND>& Frames() {
    static std::vector<HWND> frames;
    return frames;
}

constexpr std::uint32_t kMaxDockState = 1u << 20;
constexpr int kDockStateVersion = 1;

// The main window of a frame: it hands its input and window events to the frame, keeps the
// view over the central area, and takes dropped files.
class CFrameWidget : public QMainWindow {
public:
    explicit CFrameWidget(Qt::WindowFlags flags) : QMainWindow(nullptr, flags) {
        auto* central = new QWidget(this);
        central->setObjectName(QStringLiteral("CindelCentral"));
        setCentralWidget(central);
        central->installEventFilter(this);
    }
    bool m_acceptFiles = false;

protected:
    CFrameWnd* Frame() const {
        return dynamic_cast<CFrameWnd*>(CWnd::FromWidget(const_cast<CFrameWidget*>(this)));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == centralWidget() &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
            if (CFrameWnd* frame = Frame())
                frame->RecalcLayout(FALSE);
        }
        return QMainWindow::eventFilter(watched, event);
    }

    bool event(QEvent* event) override {
        CFrameWnd* frame = Frame();
        if (!frame)
            return QMainWindow::event(event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            // The frame's own handlers see the mouse; the main window still lays out its bars.
            frame->TranslateWidgetEvent(event);
            return QMainWindow::event(event);
        default:
            break;
        }
        if (frame->TranslateWidgetEvent(event))
            return true;
        return QMainWindow::event(event);
    }

    void dragEnterEvent(QDragEnterEvent* event) override {
        if (m_acceptFiles && event->mimeData()->hasUrls())
            event->acceptProposedAction();
    }

    void dropEvent(QDropEvent* event) override {
        CFrameWnd* frame = Frame();
        if (!frame || !m_acceptFiles || !event->mimeData()->hasUrls())
            return;
        auto* drop = new HDROP__;
        for (const QUrl& url : event->mimeData()->urls()) {
            const CString path = PathFromLocalFileUrl(url);
            if (!path.IsEmpty())
                drop->files.push_back(path);
        }
        const QPoint point = event->position().toPoint();
        drop->point = POINT{point.x(), point.y()};
        event->acceptProposedAction();
        LiveDrops().insert(drop);
        frame->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
        // A drop that nobody finished is freed here.
        if (LiveDrops().count(drop))
            DragFinish(drop);
    }
};

CFrameWidget* FrameWidgetOf(const CWnd* frame) {
    return frame ? dynamic_cast<CFrameWidget*>(frame->GetWidget()) : nullptr;
}

Qt::ToolBarArea AreaOf(UINT dockBarId, DWORD allowed) {
    switch (dockBarId) {
    case AFX_IDW_DOCKBAR_TOP:
        return Qt::TopToolBarArea;
    case AFX_IDW_DOCKBAR_BOTTOM:
        return Qt::BottomToolBarArea;
    case AFX_IDW_DOCKBAR_LEFT:
        return Qt::LeftToolBarArea;
    case AFX_IDW_DOCKBAR_RIGHT:
        return Qt::RightToolBarArea;
    default:
        break;
    }
    if (allowed & CBRS_ALIGN_TOP)
        return Qt::TopToolBarArea;
    if (allowed & CBRS_ALIGN_BOTTOM)
        return Qt::BottomToolBarArea;
    if (allowed & CBRS_ALIGN_LEFT)
        return Qt::LeftToolBarArea;
    if (allowed & CBRS_ALIGN_RIGHT)
        return Qt::RightToolBarArea;
    return Qt::TopToolBarArea;
}

} // namespace

// --- Dropped files -------------------------------------------------------------------------------

UINT DragQueryFile(HDROP drop, UINT index, LPTSTR buffer, UINT size) {
    if (!drop || !LiveDrops().count(drop))
        return 0;
    if (index == 0xFFFFFFFF)
        return static_cast<UINT>(drop->files.size());
    if (index >= drop->files.size())
        return 0;
    const CString& file = drop->files[index];
    if (!buffer || size == 0)
        return static_cast<UINT>(file.GetLength());
    const UINT count = std::min<UINT>(static_cast<UINT>(file.GetLength()), size - 1);
    std::memcpy(buffer, file.GetString(), count);
    buffer[count] = 0;
    return count;
}

BOOL DragQueryPoint(HDROP drop, LPPOINT point) {
    if (!drop || !point || !LiveDrops().count(drop))
        return FALSE;
    *point = drop->point;
    return TRUE;
}

void DragFinish(HDROP drop) {
    if (LiveDrops().erase(drop))
        delete drop;
}

// --- Dock state ----------------------------------------------------------------------------------

void CDockState::Save(CFile& file) const {
    const std::uint32_t size = static_cast<std::uint32_t>(m_state.size());
    const BYTE header[4] = {static_cast<BYTE>(size), static_cast<BYTE>(size >> 8),
                            static_cast<BYTE>(size >> 16), static_cast<BYTE>(size >> 24)};
    file.Write(header, 4);
    if (size > 0)
        file.Write(m_state.data(), size);
}

void CDockState::Load(CFile& file) {
    m_state.clear();
    BYTE header[4] = {};
    if (file.Read(header, 4) != 4)
        throw CFileException(CFileException::endOfFile, file.GetFilePath());
    const std::uint32_t size =
        header[0] | (header[1] << 8) | (header[2] << 16) | (static_cast<std::uint32_t>(header[3]) << 24);
    if (size > kMaxDockState)
        throw CFileException(CFileException::invalidFile, file.GetFilePath());
    std::vector<BYTE> bytes(size);
    if (size > 0 && file.Read(bytes.data(), size) != size)
        throw CFileException(CFileException::endOfFile, file.GetFilePath());
    m_state = std::move(bytes);
}

// --- CFrameWnd -----------------------------------------------------------------------------------

const CRect CFrameWnd::rectDefault(0, 0, 800, 600);

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
    if (GetSafeHwnd())
        DestroyWindow();
}

QWidget* CFrameWnd::CreateWidget(QWidget*, const CREATESTRUCT& create) {
    Qt::WindowFlags flags = Qt::Window;
    if (create.dwExStyle & WS_EX_TOPMOST)
        flags |= Qt::WindowStaysOnTopHint;
    auto* widget = new CFrameWidget(flags);
    widget->menuBar()->setVisible(false);
    return widget;
}

BOOL CFrameWnd::Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent,
                       LPCTSTR menuName, DWORD exStyle) {
    if (!CreateEx(exStyle, className, title, style, rect, parent, 0))
        return FALSE;
    const auto menuId = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(menuName));
    if (menuId && menuId < 0x10000) {
        if (HMENU menu = ::LoadMenu(nullptr, menuId)) {
            m_hMenuDefault = menu;
            ::SetMenu(m_hWnd, menu);
            DrawMenuBar();
        }
    }
    if (std::find(Frames().begin(), Frames().end(), m_hWnd) == Frames().end())
        Frames().push_back(m_hWnd);
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, void*) {
    CString title;
    LoadResourceString(resourceId, title);
    if (const int line = title.Find('\n'); line >= 0)
        title = title.Left(line);
    return Create(nullptr, title, style, rectDefault, parent, MAKEINTRESOURCE(resourceId));
}

CMenu* CFrameWnd::GetMenu() const {
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CFrameWnd::SetMenu(CMenu* menu) {
    if (!::SetMenu(m_hWnd, menu ? menu->GetSafeHmenu() : nullptr))
        return FALSE;
    DrawMenuBar();
    return TRUE;
}

void CFrameWnd::DrawMenuBar() {
    ::DrawMenuBar(m_hWnd);
    if (auto* widget = FrameWidgetOf(this))
        widget->menuBar()->setVisible(::GetMenu(m_hWnd) != nullptr);
}

void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL systemMenu) {
    if (!systemMenu)
        UpdateMenuCommandUI(this, popup, m_bAutoMenuEnable);
}

void CFrameWnd::AddBar(CControlBar* bar) {
    if (std::find(m_bars.begin(), m_bars.end(), bar) == m_bars.end())
        m_bars.push_back(bar);
}

void CFrameWnd::RemoveBar(CControlBar* bar) {
    m_bars.erase(std::remove(m_bars.begin(), m_bars.end(), bar), m_bars.end());
}

void CFrameWnd::EnableDocking(DWORD) {
    // The toolkit's main window docks at every side; the bars say where they may go.
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId, LPCRECT) {
    auto* widget = FrameWidgetOf(this);
    QToolBar* container = bar ? bar->GetContainer() : nullptr;
    if (!widget || !container)
        return;
    DWORD allowed = bar->m_dwDockStyle ? bar->m_dwDockStyle : (bar->m_dwStyle & CBRS_ALIGN_ANY);
    const Qt::ToolBarArea area = AreaOf(dockBarId, allowed);
    // Each bar gets a row of its own, as the framework docks them.
    if (std::find(m_dockedAreas.begin(), m_dockedAreas.end(), static_cast<int>(area)) != m_dockedAreas.end())
        widget->addToolBarBreak(area);
    else
        m_dockedAreas.push_back(static_cast<int>(area));
    const bool visible = (bar->GetStyle() & WS_VISIBLE) != 0 || container != bar->GetWidget();
    widget->addToolBar(area, container);
    if (!visible || (container != bar->GetWidget() && !(bar->GetStyle() & WS_VISIBLE)))
        container->hide();
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL) {
    if (!bar || !bar->GetSafeHwnd())
        return;
    if (QToolBar* container = bar->GetContainer()) {
        if (container != bar->GetWidget())
            bar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
        container->setVisible(show != 0);
    } else {
        bar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    }
    RecalcLayout();
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const {
    for (CControlBar* bar : m_bars) {
        if (bar->GetSafeHwnd() && static_cast<UINT>(bar->GetDlgCtrlID()) == id)
            return bar;
    }
    return nullptr;
}

void CFrameWnd::RecalcLayout(BOOL) {
    auto* widget = FrameWidgetOf(this);
    if (!widget || !widget->centralWidget())
        return;
    const QRect central = widget->centralWidget()->geometry();
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        CWnd* window = child ? CWnd::FromWidget(child) : nullptr;
        if (!window || window == this || window->GetWidget() != child)
            continue;
        if (static_cast<UINT>(window->GetDlgCtrlID()) != AFX_IDW_PANE_FIRST)
            continue;
        CRect now;
        window->GetWindowRect(&now);
        ScreenToClient(&now);
        if (now.left != central.left() || now.top != central.top() || now.Width() != central.width() ||
            now.Height() != central.height())
            window->MoveWindow(central.left(), central.top(), central.width(), central.height());
        child->raise();
    }
    for (CControlBar* bar : m_bars)
        bar->ApplyLayout();
}

void CFrameWnd::GetDockState(CDockState& state) const {
    state.m_state.clear();
    if (auto* widget = FrameWidgetOf(this)) {
        const QByteArray saved = widget->saveState(kDockStateVersion);
        state.m_state.assign(saved.begin(), saved.end());
    }
}

BOOL CFrameWnd::SetDockState(const CDockState& state) {
    auto* widget = FrameWidgetOf(this);
    if (!widget || state.m_state.empty() || state.m_state.size() > kMaxDockState)
        return FALSE;
    const QByteArray bytes(reinterpret_cast<const char*>(state.m_state.data()),
                           static_cast<qsizetype>(state.m_state.size()));
    const bool restored = widget->restoreState(bytes, kDockStateVersion);
    RecalcLayout();
    return restored;
}

void CFrameWnd::GetMessageString(UINT id, CString& message) const {
    message.Empty();
    if (LoadResourceString(id, message)) {
        if (const int line = message.Find('\n'); line >= 0)
            message = message.Left(line);
    }
}

CWnd* CFrameWnd::GetMessageBar() {
    return GetControlBar(AFX_IDW_STATUS_BAR);
}

void CFrameWnd::SetMessageText(LPCTSTR text) {
    if (CWnd* bar = GetMessageBar())
        bar->SetWindowText(text ? text : "");
}

void CFrameWnd::SetMessageText(UINT id) {
    CString message;
    GetMessageString(id, message);
    SetMessageText(message);
}

BOOL CFrameWnd::InModalState() const {
    return GetModalDepth() > 0;
}

void CFrameWnd::DragAcceptFiles(BOOL accept) {
    if (auto* widget = FrameWidgetOf(this)) {
        widget->m_acceptFiles = accept != 0;
        widget->setAcceptDrops(accept != 0);
    }
}

void CFrameWnd::OnIdleUpdateCmdUI() {
    const HWND self = m_hWnd;
    std::vector<CControlBar*> bars = m_bars;
    for (CControlBar* bar : bars) {
        if (!IsWindow(self))
            return;
        if (std::find(m_bars.begin(), m_bars.end(), bar) != m_bars.end() && bar->GetSafeHwnd() &&
            bar->IsVisible())
            bar->OnUpdateCmdUI(this, m_bAutoMenuEnable);
    }
}

void CFrameWnd::ActivateFrame(int show) {
    ShowWindow(show == -1 ? SW_SHOW : show);
    if (QWidget* widget = GetWidget()) {
        widget->raise();
        widget->activateWindow();
    }
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    // The framework's own commands: showing and hiding the toolbar and the status bar.
    if (id == ID_VIEW_STATUS_BAR || id == ID_VIEW_TOOLBAR) {
        CControlBar* bar = GetControlBar(id);
        if (code == CN_UPDATE_COMMAND_UI) {
            auto* state = static_cast<CCmdUI*>(extra);
            if (state) {
                if (bar)
                    state->SetCheck(bar->IsVisible() ? 1 : 0);
                else
                    state->Enable(FALSE);
            }
            return TRUE;
        }
        if (code == CN_COMMAND) {
            if (handlerInfo)
                return bar != nullptr;
            if (bar)
                ShowControlBar(bar, !bar->IsVisible(), FALSE);
            return TRUE;
        }
    }
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (lParam == 0) {
        // A menu item or shortcut: a command that its update handler disables does nothing.
        if (id == 0 || !IsCommandEnabled(this, id, m_bAutoMenuEnable))
            return TRUE;
        return OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && (header->code == TTN_NEEDTEXTA || header->code == TTN_NEEDTEXTW)) {
        UINT id = static_cast<UINT>(header->idFrom);
        if (reinterpret_cast<NMTTDISPINFO*>(header)->uFlags & TTF_IDISHWND) {
            CWnd* tool = CWnd::FromHandle(reinterpret_cast<HWND>(header->idFrom));
            id = tool ? static_cast<UINT>(tool->GetDlgCtrlID()) : 0;
        }
        return OnToolTipText(id, header, result);
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

BOOL CFrameWnd::OnToolTipText(UINT id, NMHDR* header, LRESULT* result) {
    auto* info = reinterpret_cast<NMTTDISPINFO*>(header);
    CString text;
    if (id == 0 || !LoadResourceString(id, text))
        return FALSE;
    const int line = text.Find('\n');
    text = line >= 0 ? text.Mid(line + 1) : CString();
    SetToolTipDisplayText(info, text);
    if (result)
        *result = 0;
    return TRUE;
}

void CFrameWnd::OnMenuSelect(UINT id, UINT flags, HMENU menu) {
    if (flags == 0xFFFF && !menu) {
        SetMessageText("");
        return;
    }
    if (id != 0 && !(flags & (MF_POPUP | MF_SEPARATOR)))
        SetMessageText(id);
    else
        SetMessageText("");
}

bool CFrameWnd::OpenMenuByAccessKey(UINT character) {
    auto* widget = FrameWidgetOf(this);
    if (!widget || !::GetMenu(m_hWnd) || !widget->menuBar()->isVisible())
        return false;
    const QChar wanted = QChar(static_cast<char16_t>(character)).toLower();
    for (QAction* action : widget->menuBar()->actions()) {
        const QString text = action->text();
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        if (at >= 0 && at + 1 < text.size() && text[at + 1].toLower() == wanted && action->isEnabled()) {
            widget->menuBar()->setActiveAction(action);
            return true;
        }
    }
    return false;
}

void CFrameWnd::OnNcDestroy() {
    CWnd::OnNcDestroy();
    Frames().erase(std::remove(Frames().begin(), Frames().end(), m_hWnd), Frames().end());
    if (QWidget* widget = GetWidget())
        widget->deleteLater();
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)),
                        LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam)));
        return 0;
    case WM_MENUSELECT: {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        OnMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
        return result;
    }
    case WM_SYSCHAR:
        if (OpenMenuByAccessKey(static_cast<UINT>(wParam)))
            return 0;
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_SIZE: {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        RecalcLayout();
        return result;
    }
    case WM_DESTROY: {
        const HWND self = m_hWnd;
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        // Bars inside the toolkit's dock items are not the frame's direct children: they go now.
        std::vector<CControlBar*> bars = m_bars;
        for (CControlBar* bar : bars) {
            if (!IsWindow(self))
                break;
            if (std::find(m_bars.begin(), m_bars.end(), bar) != m_bars.end() && bar->GetSafeHwnd())
                bar->DestroyWindow();
        }
        return result;
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

// --- Idle time and tests -------------------------------------------------------------------------

void RunIdleUpdates() {
    const std::vector<HWND> frames = Frames();
    for (HWND handle : frames) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(handle)))
            frame->OnIdleUpdateCmdUI();
    }
}

HMENU OpenMenuBarPopup(CWnd* frame, int index) {
    auto* widget = FrameWidgetOf(frame);
    HMENU menu = frame ? ::GetMenu(frame->GetSafeHwnd()) : nullptr;
    if (!widget || !menu)
        return nullptr;
    HMENU popup = ::GetSubMenu(menu, index);
    QMenu* qtMenu = QtMenuOf(popup);
    if (!qtMenu)
        return nullptr;
    emit qtMenu->aboutToShow();
    return popup;
}

HMENU OpenShownSubMenu(HMENU menu, int position) {
    HMENU popup = ::GetSubMenu(menu, position);
    QMenu* qtMenu = popup ? QtMenuOf(popup) : nullptr;
    if (!qtMenu)
        return nullptr;
    emit qtMenu->aboutToShow();
    return popup;
}

int GetShownMenuBarCount(CWnd* frame) {
    auto* widget = FrameWidgetOf(frame);
    return widget && widget->menuBar()->isVisible() ? static_cast<int>(widget->menuBar()->actions().size())
                                                    : 0;
}

CString GetShownMenuBarText(CWnd* frame, int index) {
    auto* widget = FrameWidgetOf(frame);
    if (!widget || index < 0 || index >= widget->menuBar()->actions().size())
        return CString();
    return FromQString(widget->menuBar()->actions()[index]->text());
}

bool IsBarShown(CWnd* window) {
    auto* bar = dynamic_cast<CControlBar*>(window);
    return bar && bar->IsVisible();
}

int GetBarDockSide(CWnd* window) {
    auto* bar = dynamic_cast<CControlBar*>(window);
    QToolBar* container = bar ? bar->GetContainer() : nullptr;
    auto* widget = bar ? FrameWidgetOf(bar->GetDockingFrame()) : nullptr;
    if (!container || !widget || container->isFloating())
        return 0;
    switch (widget->toolBarArea(container)) {
    case Qt::TopToolBarArea:
        return 1;
    case Qt::BottomToolBarArea:
        return 2;
    case Qt::LeftToolBarArea:
        return 3;
    case Qt::RightToolBarArea:
        return 4;
    default:
        return 0;
    }
}
