// The parts of the test support that belong to no class: running later, and reading toolbars
// and status bars as the toolkit shows them.

#include "platform/gui/GuiTestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include "platform/core/Charset.h"
#include "platform/gui/ControlWidget.h"
#include "platform/gui/StatusBar.h"
#include "platform/gui/ToolBar.h"
#include "platform/gui/VirtualKeys.h"

void RunLater(int milliseconds, std::function<void()> action) {
    if (!QCoreApplication::instance() || !action)
        return;
    QTimer::singleShot(std::max(milliseconds, 0), QCoreApplication::instance(), std::move(action));
}

std::string GetShownWindowTitle(CWnd* window) {
    QWidget* widget = window ? window->GetWidget() : nullptr;
    return widget ? widget->windowTitle().toStdString() : std::string();
}

bool SimulateUriDrop(CWnd* window, const std::string& uriList) {
    QWidget* widget = window ? window->GetWidget() : nullptr;
    if (!widget)
        return false;
    QMimeData data;
    data.setData(QStringLiteral("text/uri-list"), QByteArray::fromStdString(uriList));
    const QPointF point(widget->width() / 2.0, widget->height() / 2.0);
    QDragEnterEvent enter(point.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &drop);
    return drop.isAccepted();
}

namespace {

// The toolkit's button of command id on the toolbar window; null when there is none.
QToolButton* ShownToolBarButton(CWnd* window, UINT id) {
    auto* bar = dynamic_cast<CToolBar*>(window);
    if (!bar)
        return nullptr;
    const int index = bar->CommandToIndex(id);
    auto* toolBar = qobject_cast<QToolBar*>(bar->GetWidget());
    if (index < 0 || !toolBar)
        return nullptr;
    return qobject_cast<QToolButton*>(toolBar->widgetForAction(toolBar->actions().value(index)));
}

} // namespace

int CountToolBarMenuWidgets(CWnd* window) {
    QWidget* bar = window ? window->GetWidget() : nullptr;
    if (!bar)
        return 0;
    int count = 0;
    for (QMenu* menu : bar->findChildren<QMenu*>())
        count += static_cast<int>(menu->findChildren<QWidget*>().size());
    return count;
}

int CountAllWidgets() {
    return static_cast<int>(QApplication::allWidgets().size());
}

bool GetShownToolBarButton(CWnd* window, UINT id, bool* enabled, bool* checked) {
    QToolButton* button = ShownToolBarButton(window, id);
    if (!button)
        return false;
    if (enabled)
        *enabled = button->isEnabled();
    if (checked)
        *checked = button->isChecked();
    return true;
}

bool ClickToolBarButton(CWnd* window, UINT id) {
    QToolButton* button = ShownToolBarButton(window, id);
    if (!button || !button->isEnabled())
        return false;
    button->click();
    return true;
}

bool PressToolBarButtonWithMouse(CWnd* window, UINT id) {
    QToolButton* button = ShownToolBarButton(window, id);
    if (!button || !button->isEnabled())
        return false;
    const QPointF local(button->width() / 2.0, button->height() / 2.0);
    const QPointF global = button->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(button, &release);
    return true;
}

void SimulateFileDrop(CWnd* window, const CString& path) {
    if (!window || !window->GetWidget())
        return;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(ToNativePath(path)))});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the window: the toolkit's delivery of drops expects a drag of its own.
    static_cast<QObject*>(window->GetWidget())->event(&drop);
}

bool IsToolWindowOf(CWnd* window, CWnd* owner) {
    if (!window || !owner || !window->GetWidget() || !owner->GetWidget())
        return false;
    QWidget* top = window->GetWidget()->window();
    return top->windowType() == Qt::Tool && top->parentWidget() &&
           top->parentWidget()->window() == owner->GetWidget()->window();
}

bool IsActiveTopLevel(CWnd* window) {
    return window && window->GetWidget() && QApplication::activeWindow() == window->GetWidget()->window();
}

int CountFocusableBarButtons(CWnd* frame) {
    if (!frame || !frame->GetWidget())
        return 0;
    int count = 0;
    for (QToolBar* bar : frame->GetWidget()->window()->findChildren<QToolBar*>()) {
        for (QAbstractButton* button : bar->findChildren<QAbstractButton*>()) {
            if (button->focusPolicy() != Qt::NoFocus)
                ++count;
        }
    }
    return count;
}

bool IsFocusOnBarButton() {
    QWidget* focus = QApplication::focusWidget();
    if (!qobject_cast<QAbstractButton*>(focus))
        return false;
    for (QWidget* above = focus; above; above = above->parentWidget()) {
        if (qobject_cast<QToolBar*>(above))
            return true;
    }
    return false;
}

void TypeKeyWhereFocused(UINT virtualKey) {
    QWidget* target =
        QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (!target)
        return;
    const int key = QtKeyFromVirtualKey(virtualKey);
    const QString text = virtualKey == VK_SPACE ? QStringLiteral(" ") : QString();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

CString GetShownStatusPaneText(CWnd* window, int pane) {
    auto* bar = dynamic_cast<CStatusBar*>(window);
    if (!bar || pane < 0 || pane >= bar->GetCount())
        return CString();
    QLabel* label = bar->m_panes[static_cast<size_t>(pane)].label;
    return label ? FromQString(label->text()) : CString();
}

std::string GetDesktopClipboardText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text().toStdString() : std::string();
}

void SetDesktopClipboardText(const std::string& utf8) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(QString::fromStdString(utf8));
}

CString GetShownTreeItemText(CWnd* tree, HTREEITEM item) {
    auto* widget = tree ? dynamic_cast<QTreeWidget*>(tree->GetWidget()) : nullptr;
    auto* shown = reinterpret_cast<QTreeWidgetItem*>(item);
    if (!widget || !shown || shown->treeWidget() != widget)
        return CString();
    return FromQString(shown->text(0));
}

namespace {

std::vector<std::string> g_toolkitWarnings;
QtMessageHandler g_previousHandler = nullptr;
bool g_recordingWarnings = false;

void RecordToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg || type == QtCriticalMsg)
        g_toolkitWarnings.push_back(text.toStdString());
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

} // namespace

void StartRecordingToolkitWarnings() {
    g_toolkitWarnings.clear();
    if (!g_recordingWarnings)
        g_previousHandler = qInstallMessageHandler(RecordToolkitMessage);
    g_recordingWarnings = true;
}

std::vector<std::string> TakeToolkitWarnings() {
    std::vector<std::string> taken;
    taken.swap(g_toolkitWarnings);
    return taken;
}

void StopRecordingToolkitWarnings() {
    if (g_recordingWarnings)
        qInstallMessageHandler(g_previousHandler);
    g_recordingWarnings = false;
    g_previousHandler = nullptr;
}
