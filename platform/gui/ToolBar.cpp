#include "platform/gui/ToolBar.h"

#include <algorithm>

#include <QAction>
#include <QHelpEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QStyleOptionToolButton>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QWidgetAction>

#include "platform/gui/CmdUI.h"
#include "platform/gui/ControlWidget.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/ImageList.h"

namespace {

CToolBar* ToolBarOf(HWND handle) {
    return dynamic_cast<CToolBar*>(CWnd::FromHandle(handle));
}

QImage ImageFromHandle(HIMAGELIST list, int index) {
    if (!list || index < 0)
        return QImage();
    // A borrowing wrapper: it must not delete the list.
    CImageList borrowed;
    borrowed.m_hImageList = list;
    QImage image = borrowed.GetImage(index);
    borrowed.m_hImageList = nullptr;
    return image;
}

bool IsSeparator(const TBBUTTON& button) {
    return (button.fsStyle & TBSTYLE_SEP) != 0;
}

} // namespace

// An entry of the bar that makes its own widget. It knows its place in the bar's list (kept by
// the bar whenever the list changes), so that finding a widget's button costs no search, and it
// keeps the one widget it made for the bar. Only the bar gets a widget: in the bar's overflow
// menu the entry is a plain menu item, so that a layout pass of a long, cut-off bar makes no
// widget per entry.
class CToolBarEntry : public QWidgetAction {
public:
    CToolBarEntry(HWND bar, QObject* parent) : QWidgetAction(parent), m_bar(bar) {}

    // The bar whose list holds the entry at its index; null for an entry being thrown away.
    CToolBar* Owner() const {
        CToolBar* bar = ToolBarOf(m_bar);
        if (!bar || m_index < 0 || static_cast<size_t>(m_index) >= bar->m_actions.size() ||
            bar->m_actions[static_cast<size_t>(m_index)] != this)
            return nullptr;
        return bar;
    }
    int Index() const { return Owner() ? m_index : -1; }
    void SetIndex(int index) { m_index = index; }
    QWidget* BarWidget() const { return m_widget.data(); }

protected:
    QWidget* createWidget(QWidget* parent) override {
        if (!qobject_cast<QToolBar*>(parent))
            return nullptr;
        QWidget* widget = CreateBarWidget(parent);
        m_widget = widget;
        return widget;
    }
    virtual QWidget* CreateBarWidget(QWidget* parent) = 0;
    void SetBarWidget(QWidget* widget) { m_widget = widget; }

    HWND m_bar;

private:
    int m_index = -1;
    QPointer<QWidget> m_widget;
};

// The button of one toolbar entry: it tells its bar of clicks, of its drop-down part, and asks
// the owner for its tooltip.
class CToolBarButtonWidget : public QToolButton {
public:
    CToolBarButtonWidget(HWND bar, CToolBarEntry* entry, QWidget* parent)
        : QToolButton(parent), m_bar(bar), m_entry(entry) {}

protected:
    int Index() const { return m_entry ? m_entry->Index() : -1; }

    void mousePressEvent(QMouseEvent* event) override {
        CToolBar* bar = ToolBarOf(m_bar);
        const int index = Index();
        if (bar && index >= 0 && popupMode() == QToolButton::MenuButtonPopup &&
            event->button() == Qt::LeftButton) {
            QStyleOptionToolButton option;
            initStyleOption(&option);
            if (style()->hitTestComplexControl(QStyle::CC_ToolButton, &option, event->position().toPoint(),
                                               this) == QStyle::SC_ToolButtonMenu) {
                event->accept();
                bar->OnDropDown(index);
                return;
            }
        }
        QToolButton::mousePressEvent(event);
    }

    bool event(QEvent* event) override {
        const QEvent::Type type = event->type();
        const bool wanted = type == QEvent::ToolTip || type == QEvent::Enter || type == QEvent::Leave;
        CToolBar* bar = wanted ? ToolBarOf(m_bar) : nullptr;
        const int index = bar ? Index() : -1;
        if (bar && index >= 0) {
            const UINT id = static_cast<UINT>(bar->m_buttons[static_cast<size_t>(index)].idCommand);
            if (type == QEvent::ToolTip) {
                if (!(bar->m_dwStyle & CBRS_TOOLTIPS))
                    return true;
                NMTTDISPINFO info;
                info.hdr.hwndFrom = m_bar;
                info.hdr.idFrom = id;
                info.hdr.code = TTN_NEEDTEXTA;
                bar->SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&info));
                const char* text =
                    info.lpszText && info.lpszText != LPSTR_TEXTCALLBACK ? info.lpszText : info.szText;
                auto* help = static_cast<QHelpEvent*>(event);
                if (text && *text)
                    QToolTip::showText(help->globalPos(), ToQString(text), this);
                else
                    QToolTip::hideText();
                return true;
            }
            if (bar->m_dwStyle & CBRS_FLYBY) {
                if (auto* frame = dynamic_cast<CFrameWnd*>(bar->GetOwner())) {
                    if (type == QEvent::Enter)
                        frame->SetMessageText(id);
                    else
                        frame->SetMessageText("");
                }
            }
        }
        return QToolButton::event(event);
    }

private:
    HWND m_bar;
    QPointer<CToolBarEntry> m_entry;
};

// A button entry of the bar.
class CToolBarAction : public CToolBarEntry {
public:
    using CToolBarEntry::CToolBarEntry;

protected:
    QWidget* CreateBarWidget(QWidget* parent) override {
        auto* button = new CToolBarButtonWidget(m_bar, this, parent);
        button->setDefaultAction(this);
        button->setAutoRaise(true);
        // A toolbar button never holds the keyboard focus, so that Space and the shortcuts
        // always reach the frame instead of pressing the button.
        button->setFocusPolicy(Qt::NoFocus);
        if (CToolBar* bar = ToolBarOf(m_bar)) {
            button->setFixedSize(bar->m_buttonSize.cx, bar->m_buttonSize.cy);
            button->setIconSize(QSize(bar->m_imageSize.cx, bar->m_imageSize.cy));
            const int index = Index();
            if (index >= 0 && (bar->m_buttons[static_cast<size_t>(index)].fsStyle & TBSTYLE_DROPDOWN)) {
                button->setPopupMode(QToolButton::MenuButtonPopup);
                // The arrow shows while the button has actions; the bar's owner shows the menu.
                button->addAction(new QAction(button));
                button->setFixedSize(bar->m_buttonSize.cx + 12, bar->m_buttonSize.cy);
            }
        }
        return button;
    }
};

// The place of a child control on a separator. The place is the entry's own widget, which the
// toolkit keeps out of the bar's overflow menu: a cut-off control has no menu item to stand for it.
class CToolBarSlot : public CToolBarEntry {
public:
    CToolBarSlot(HWND bar, int width, QObject* parent) : CToolBarEntry(bar, parent) {
        auto* place = new QWidget;
        place->setFixedSize(std::max(width, 1), 22);
        // Only a place holder: the child window over it takes the mouse.
        place->setAttribute(Qt::WA_TransparentForMouseEvents);
        setDefaultWidget(place);
        SetBarWidget(place);
    }

protected:
    QWidget* createWidget(QWidget*) override { return nullptr; }
    QWidget* CreateBarWidget(QWidget*) override { return nullptr; }
};

CToolBar::CToolBar() = default;
CToolBar::~CToolBar() = default;

BOOL CToolBar::CreateEx(CWnd* parent, DWORD controlStyle, DWORD style, CRect, UINT id) {
    if (!parent || GetSafeHwnd())
        return FALSE;
    m_controlStyle = controlStyle;
    m_dwStyle = style & CBRS_ALL;
    const DWORD windowStyle = (style & ~CBRS_ALL) | WS_CHILD | controlStyle;
    if (!CWnd::CreateEx(0, ControlWindowClass(IDC_ARROW), "", windowStyle, CRect(0, 0, 200, 30), parent, id))
        return FALSE;
    auto* bar = static_cast<QToolBar*>(GetWidget());
    if (IControlWidget* control = ControlWidgetOf(this))
        control->SetWindow(m_hWnd);
    bar->setIconSize(QSize(m_imageSize.cx, m_imageSize.cy));
    AttachToFrame(parent, bar, false);
    return TRUE;
}

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id) {
    return CreateEx(parent, 0, style, CRect(), id);
}

QWidget* CToolBar::CreateWidget(QWidget* parentWidget, const CREATESTRUCT&) {
    auto* bar = new TControlWidget<QToolBar>(parentWidget);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->setFocusPolicy(Qt::NoFocus);
    // The toolkit's own extension button (shown when the bar is cut off) takes no focus either.
    for (QToolButton* extension : bar->findChildren<QToolButton*>())
        extension->setFocusPolicy(Qt::NoFocus);
    return bar;
}

QWidget* CToolBar::ButtonWidget(int index) const {
    if (index < 0 || index >= GetCount() || static_cast<size_t>(index) >= m_actions.size() || !GetWidget())
        return nullptr;
    QAction* action = m_actions[static_cast<size_t>(index)];
    if (auto* entry = dynamic_cast<CToolBarEntry*>(action))
        return entry->BarWidget();
    // A plain separator: the toolkit made its widget.
    return static_cast<QToolBar*>(GetWidget())->widgetForAction(action);
}

void CToolBar::Rebuild() {
    auto* bar = static_cast<QToolBar*>(GetWidget());
    if (!bar)
        return;
    for (QAction* action : m_actions)
        bar->removeAction(action), action->deleteLater();
    m_actions.clear();
    m_shown.clear();
    for (int i = 0; i < GetCount(); ++i) {
        const TBBUTTON& button = m_buttons[static_cast<size_t>(i)];
        QAction* action = nullptr;
        if (IsSeparator(button) && button.idCommand != 0) {
            auto* slot = new CToolBarSlot(m_hWnd, button.iBitmap > 0 ? button.iBitmap : 8, bar);
            slot->SetIndex(i);
            action = slot;
        } else if (IsSeparator(button)) {
            action = new QAction(bar);
            action->setSeparator(true);
        } else {
            auto* entry = new CToolBarAction(m_hWnd, bar);
            entry->SetIndex(i);
            QObject::connect(entry, &QAction::triggered, entry, [entry] {
                if (CToolBar* owner = entry->Owner())
                    owner->OnButtonClicked(entry->Index());
            });
            action = entry;
        }
        m_actions.push_back(action);
        bar->addAction(action);
        ApplyButton(i);
    }
    // The slots' children stay on their slots whenever the bar lays itself out anew.
    for (int i = 0; i < GetCount(); ++i) {
        const TBBUTTON& button = m_buttons[static_cast<size_t>(i)];
        if (!IsSeparator(button) || button.idCommand == 0)
            continue;
        if (QWidget* place = ButtonWidget(i)) {
            struct CSlotWatcher : QObject {
                HWND bar;
                CSlotWatcher(HWND handle, QObject* parent) : QObject(parent), bar(handle) {}
                bool eventFilter(QObject*, QEvent* event) override {
                    if (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                        event->type() == QEvent::Show) {
                        if (CToolBar* owner = ToolBarOf(bar))
                            owner->KeepSlotWindows();
                    }
                    return false;
                }
            };
            place->installEventFilter(new CSlotWatcher(m_hWnd, place));
        }
    }
    if (bar->layout())
        bar->layout()->activate();
}

void CToolBar::ApplyButton(int index, bool pictureChanged) {
    if (index < 0 || index >= GetCount() || static_cast<size_t>(index) >= m_actions.size())
        return;
    const TBBUTTON& button = m_buttons[static_cast<size_t>(index)];
    QAction* action = m_actions[static_cast<size_t>(index)];
    if (IsSeparator(button))
        return;
    m_shown.resize(m_actions.size());
    SShown& shown = m_shown[static_cast<size_t>(index)];
    static const CString kNoText;
    const CString& text =
        static_cast<size_t>(index) < m_texts.size() ? m_texts[static_cast<size_t>(index)] : kNoText;
    const bool fresh = !shown.valid;
    if (fresh || shown.state != button.fsState || shown.style != button.fsStyle) {
        action->setEnabled((button.fsState & TBSTATE_ENABLED) != 0);
        action->setVisible(!(button.fsState & TBSTATE_HIDDEN));
        action->setCheckable((button.fsStyle & TBSTYLE_CHECK) != 0 || (button.fsState & TBSTATE_CHECKED));
        action->setChecked((button.fsState & TBSTATE_CHECKED) != 0);
    }
    if (fresh || pictureChanged || shown.image != button.iBitmap) {
        const QImage image =
            m_images ? m_images->GetImage(button.iBitmap) : ImageFromHandle(m_imageHandle, button.iBitmap);
        action->setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
    }
    if (fresh || shown.text != text) {
        action->setText(ToQString(text));
        if (auto* widget = qobject_cast<QToolButton*>(ButtonWidget(index))) {
            widget->setToolButtonStyle(text.IsEmpty()                    ? Qt::ToolButtonIconOnly
                                       : (m_controlStyle & TBSTYLE_LIST) ? Qt::ToolButtonTextBesideIcon
                                                                         : Qt::ToolButtonTextUnderIcon);
            // A button with a text is as wide as its text needs, never narrower than a picture
            // button.
            const int width =
                widget->popupMode() == QToolButton::MenuButtonPopup ? m_buttonSize.cx + 12 : m_buttonSize.cx;
            if (text.IsEmpty()) {
                widget->setFixedWidth(width);
            } else {
                widget->setFixedWidth(std::max(width, widget->sizeHint().width()));
            }
        }
    }
    shown.valid = true;
    shown.state = button.fsState;
    shown.style = button.fsStyle;
    shown.image = button.iBitmap;
    if (shown.text != text)
        shown.text = text;
}

void CToolBar::KeepSlotWindows() {
    for (int i = 0; i < GetCount(); ++i) {
        const TBBUTTON& button = m_buttons[static_cast<size_t>(i)];
        if (!IsSeparator(button) || button.idCommand == 0)
            continue;
        QWidget* place = ButtonWidget(i);
        CWnd* child = GetDlgItem(button.idCommand);
        if (!place || !child)
            continue;
        CRect window;
        child->GetWindowRect(&window);
        ScreenToClient(&window);
        const CPoint slot(place->x(), place->y());
        auto found = m_slotOffsets.find(static_cast<UINT>(button.idCommand));
        if (found == m_slotOffsets.end()) {
            m_slotOffsets[static_cast<UINT>(button.idCommand)] =
                CPoint(window.left - slot.x, window.top - slot.y);
            continue;
        }
        const CPoint target(slot.x + found->second.x, slot.y + found->second.y);
        if (target.x != window.left || target.y != window.top)
            child->SetWindowPos(nullptr, target.x, target.y, 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

BOOL CToolBar::SetButtons(const UINT* ids, int count) {
    m_buttons.clear();
    m_texts.clear();
    int image = 0;
    for (int i = 0; ids && i < count; ++i) {
        TBBUTTON button;
        button.idCommand = static_cast<int>(ids[i]);
        if (ids[i] == ID_SEPARATOR) {
            button.fsStyle = TBSTYLE_SEP;
        } else {
            button.fsStyle = TBSTYLE_BUTTON;
            button.fsState = TBSTATE_ENABLED;
            button.iBitmap = image++;
        }
        m_buttons.push_back(button);
        m_texts.emplace_back();
    }
    m_slotOffsets.clear();
    Rebuild();
    return TRUE;
}

void CToolBar::SetSizes(CSize button, CSize image) {
    m_buttonSize = button;
    m_imageSize = image;
    if (auto* bar = static_cast<QToolBar*>(GetWidget()))
        bar->setIconSize(QSize(image.cx, image.cy));
    Rebuild();
}

void CToolBar::SetHeight(int height) {
    if (QWidget* bar = GetWidget())
        bar->setMinimumHeight(height);
}

CImageList* CToolBar::SetImageList(CImageList* images) {
    CImageList* old = m_images;
    m_images = images;
    m_imageHandle = images ? images->GetSafeHandle() : nullptr;
    for (int i = 0; i < GetCount(); ++i)
        ApplyButton(i, true);
    return old;
}

UINT CToolBar::GetItemID(int index) const {
    if (index < 0 || index >= GetCount())
        return 0;
    return static_cast<UINT>(m_buttons[static_cast<size_t>(index)].idCommand);
}

void CToolBar::GetItemRect(int index, LPRECT rect) const {
    if (!rect)
        return;
    *rect = RECT{};
    if (auto* bar = static_cast<QToolBar*>(GetWidget()); bar && bar->layout())
        bar->layout()->activate();
    if (QWidget* widget = ButtonWidget(index)) {
        const QRect geometry = widget->geometry();
        *rect = RECT{geometry.left(), geometry.top(), geometry.right() + 1, geometry.bottom() + 1};
    }
}

int CToolBar::CommandToIndex(UINT id) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (static_cast<UINT>(m_buttons[static_cast<size_t>(i)].idCommand) == id)
            return i;
    }
    return -1;
}

UINT CToolBar::GetButtonStyle(int index) const {
    if (index < 0 || index >= GetCount())
        return 0;
    const TBBUTTON& button = m_buttons[static_cast<size_t>(index)];
    // The enabled bit reads as a disabled bit, as in the framework.
    return static_cast<UINT>(button.fsStyle) | (static_cast<UINT>(button.fsState ^ TBSTATE_ENABLED) << 8);
}

void CToolBar::SetButtonStyle(int index, UINT style) {
    if (index < 0 || index >= GetCount())
        return;
    TBBUTTON& button = m_buttons[static_cast<size_t>(index)];
    const bool wasSeparator = IsSeparator(button);
    button.fsStyle = static_cast<BYTE>(style & 0xFF);
    button.fsState = static_cast<BYTE>(((style >> 8) & 0xFF) ^ TBSTATE_ENABLED);
    if (wasSeparator != IsSeparator(button))
        Rebuild();
    else
        ApplyButton(index);
}

void CToolBar::GetButtonInfo(int index, UINT& id, UINT& style, int& image) const {
    id = GetItemID(index);
    style = GetButtonStyle(index);
    image = index >= 0 && index < GetCount() ? m_buttons[static_cast<size_t>(index)].iBitmap : 0;
}

void CToolBar::SetButtonInfo(int index, UINT id, UINT style, int image) {
    if (index < 0 || index >= GetCount())
        return;
    TBBUTTON& button = m_buttons[static_cast<size_t>(index)];
    button.idCommand = static_cast<int>(id);
    button.iBitmap = image;
    SetButtonStyle(index, style);
    Rebuild();
}

BOOL CToolBar::SetButtonText(int index, LPCTSTR text) {
    if (index < 0 || index >= GetCount())
        return FALSE;
    m_texts.resize(m_buttons.size());
    m_texts[static_cast<size_t>(index)] = text ? text : "";
    ApplyButton(index);
    return TRUE;
}

CString CToolBar::GetButtonText(int index) const {
    return index >= 0 && static_cast<size_t>(index) < m_texts.size() ? m_texts[static_cast<size_t>(index)]
                                                                     : CString();
}

int CToolBar::HitTestButton(CPoint point) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (IsSeparator(m_buttons[static_cast<size_t>(i)]))
            continue;
        QWidget* widget = ButtonWidget(i);
        if (widget && widget->isVisible() && widget->geometry().contains(QPoint(point.x, point.y)))
            return i;
    }
    return -1;
}

BOOL CToolBar::AddButtons(int count, const TBBUTTON* buttons) {
    if (count < 0 || (count > 0 && !buttons))
        return FALSE;
    for (int i = 0; i < count; ++i) {
        m_buttons.push_back(buttons[i]);
        m_texts.emplace_back();
    }
    Rebuild();
    return TRUE;
}

BOOL CToolBar::InsertButton(int index, const TBBUTTON* button) {
    if (!button)
        return FALSE;
    index = std::clamp(index, 0, GetCount());
    m_buttons.insert(m_buttons.begin() + index, *button);
    m_texts.insert(m_texts.begin() + index, CString());
    Rebuild();
    return TRUE;
}

BOOL CToolBar::DeleteButton(int index) {
    if (index < 0 || index >= GetCount())
        return FALSE;
    m_buttons.erase(m_buttons.begin() + index);
    m_texts.erase(m_texts.begin() + index);
    auto* bar = static_cast<QToolBar*>(GetWidget());
    if (!bar || static_cast<size_t>(index) >= m_actions.size()) {
        Rebuild();
        return TRUE;
    }
    // Only the one entry goes, so that emptying a bar button by button makes no widget anew.
    QAction* action = m_actions[static_cast<size_t>(index)];
    bar->removeAction(action);
    action->deleteLater();
    m_actions.erase(m_actions.begin() + index);
    if (static_cast<size_t>(index) < m_shown.size())
        m_shown.erase(m_shown.begin() + index);
    for (size_t i = static_cast<size_t>(index); i < m_actions.size(); ++i) {
        if (auto* entry = dynamic_cast<CToolBarEntry*>(m_actions[i]))
            entry->SetIndex(static_cast<int>(i));
    }
    return TRUE;
}

BOOL CToolBar::GetButton(int index, TBBUTTON* button) const {
    if (!button || index < 0 || index >= GetCount())
        return FALSE;
    *button = m_buttons[static_cast<size_t>(index)];
    return TRUE;
}

DWORD CToolBar::SetExtendedStyle(DWORD style) {
    const DWORD old = m_extendedStyle;
    m_extendedStyle = style;
    Rebuild();
    return old;
}

void CToolBar::OnButtonClicked(int index) {
    if (index < 0 || index >= GetCount())
        return;
    TBBUTTON& button = m_buttons[static_cast<size_t>(index)];
    if (button.fsStyle & TBSTYLE_CHECK) {
        if ((button.fsStyle & TBSTYLE_GROUP) == TBSTYLE_GROUP) {
            // A check group: the buttons between separators; exactly one stays checked.
            int first = index, last = index;
            while (first > 0 && (m_buttons[static_cast<size_t>(first - 1)].fsStyle & TBSTYLE_CHECKGROUP) ==
                                    TBSTYLE_CHECKGROUP)
                --first;
            while (last + 1 < GetCount() && (m_buttons[static_cast<size_t>(last + 1)].fsStyle &
                                             TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP)
                ++last;
            for (int i = first; i <= last; ++i) {
                m_buttons[static_cast<size_t>(i)].fsState &= static_cast<BYTE>(~TBSTATE_CHECKED);
                ApplyButton(i);
            }
            button.fsState |= TBSTATE_CHECKED;
        } else {
            button.fsState ^= TBSTATE_CHECKED;
        }
        ApplyButton(index);
    } else {
        ApplyButton(index);
    }
    SendMessage(WM_COMMAND, MAKEWPARAM(button.idCommand, static_cast<int>(BN_CLICKED)),
                reinterpret_cast<LPARAM>(m_hWnd));
}

void CToolBar::OnDropDown(int index) {
    NMTOOLBAR info;
    info.iItem = GetItemID(index) ? static_cast<int>(GetItemID(index)) : index;
    info.tbButton = m_buttons[static_cast<size_t>(index)];
    GetItemRect(index, &info.rcButton);
    info.hdr.hwndFrom = m_hWnd;
    info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    info.hdr.code = TBN_DROPDOWN;
    SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&info));
}

// The update of one button through the frame's handlers.
class CToolCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override {
        m_bEnableChanged = TRUE;
        auto* bar = static_cast<CToolBar*>(m_pOther);
        TBBUTTON& button = bar->m_buttons[m_nIndex];
        button.fsState =
            static_cast<BYTE>(on ? (button.fsState | TBSTATE_ENABLED) : (button.fsState & ~TBSTATE_ENABLED));
        bar->ApplyButton(static_cast<int>(m_nIndex));
    }
    void SetCheck(int check) override {
        auto* bar = static_cast<CToolBar*>(m_pOther);
        TBBUTTON& button = bar->m_buttons[m_nIndex];
        button.fsState = static_cast<BYTE>(button.fsState & ~(TBSTATE_CHECKED | TBSTATE_INDETERMINATE));
        if (check == 1)
            button.fsState |= TBSTATE_CHECKED;
        else if (check == 2)
            button.fsState |= TBSTATE_INDETERMINATE;
        bar->ApplyButton(static_cast<int>(m_nIndex));
    }
    void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
    void SetText(LPCTSTR) override {}
};

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        const TBBUTTON& button = m_buttons[state.m_nIndex];
        if (IsSeparator(button))
            continue;
        state.m_nID = static_cast<UINT>(button.idCommand);
        state.DoUpdate(target, disableIfNoHandler);
        if (static_cast<UINT>(GetCount()) != state.m_nIndexMax)
            break;
    }
}

CSize CToolBar::CalcFixedLayout(BOOL, BOOL) {
    QWidget* bar = GetWidget();
    if (!bar)
        return CSize();
    const QSize hint = bar->sizeHint();
    return CSize(hint.width(), hint.height());
}

LRESULT CToolBar::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    switch (message) {
    case TB_ADDBUTTONS:
        return AddButtons(index, reinterpret_cast<const TBBUTTON*>(lParam));
    case TB_INSERTBUTTON:
        return InsertButton(index, reinterpret_cast<const TBBUTTON*>(lParam));
    case TB_DELETEBUTTON:
        return DeleteButton(index);
    case TB_GETBUTTON:
        return GetButton(index, reinterpret_cast<TBBUTTON*>(lParam));
    case TB_BUTTONCOUNT:
        return GetCount();
    case TB_COMMANDTOINDEX:
        return CommandToIndex(static_cast<UINT>(wParam));
    case TB_GETITEMRECT:
        GetItemRect(index, reinterpret_cast<LPRECT>(lParam));
        return index >= 0 && index < GetCount();
    case TB_SETIMAGELIST: {
        const HIMAGELIST old = m_imageHandle;
        m_images = nullptr;
        m_imageHandle = reinterpret_cast<HIMAGELIST>(lParam);
        for (int i = 0; i < GetCount(); ++i)
            ApplyButton(i, true);
        return reinterpret_cast<LRESULT>(old);
    }
    case TB_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(m_imageHandle);
    case TB_SETEXTENDEDSTYLE:
        return static_cast<LRESULT>(SetExtendedStyle(static_cast<DWORD>(lParam)));
    case TB_GETEXTENDEDSTYLE:
        return static_cast<LRESULT>(m_extendedStyle);
    case TB_SETBUTTONSIZE:
        SetSizes(CSize(LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam))),
                 m_imageSize);
        return TRUE;
    case TB_SETBITMAPSIZE:
        SetSizes(m_buttonSize,
                 CSize(LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam))));
        return TRUE;
    case TB_BUTTONSTRUCTSIZE:
    case TB_AUTOSIZE:
        return 0;
    case TB_ENABLEBUTTON:
    case TB_CHECKBUTTON:
    case TB_HIDEBUTTON:
    case TB_PRESSBUTTON: {
        const int at = CommandToIndex(static_cast<UINT>(wParam));
        if (at < 0)
            return FALSE;
        TBBUTTON& button = m_buttons[static_cast<size_t>(at)];
        const BYTE bit = message == TB_ENABLEBUTTON  ? TBSTATE_ENABLED
                         : message == TB_CHECKBUTTON ? TBSTATE_CHECKED
                         : message == TB_HIDEBUTTON  ? TBSTATE_HIDDEN
                                                     : TBSTATE_PRESSED;
        button.fsState = static_cast<BYTE>(LOWORD(static_cast<DWORD_PTR>(lParam)) ? (button.fsState | bit)
                                                                                  : (button.fsState & ~bit));
        ApplyButton(at);
        return TRUE;
    }
    case TB_ISBUTTONENABLED:
    case TB_ISBUTTONCHECKED:
    case TB_GETSTATE: {
        const int at = CommandToIndex(static_cast<UINT>(wParam));
        if (at < 0)
            return message == TB_GETSTATE ? -1 : 0;
        const BYTE state = m_buttons[static_cast<size_t>(at)].fsState;
        if (message == TB_GETSTATE)
            return state;
        return (state & (message == TB_ISBUTTONENABLED ? TBSTATE_ENABLED : TBSTATE_CHECKED)) != 0;
    }
    case TB_SETSTATE: {
        const int at = CommandToIndex(static_cast<UINT>(wParam));
        if (at < 0)
            return FALSE;
        m_buttons[static_cast<size_t>(at)].fsState =
            static_cast<BYTE>(LOWORD(static_cast<DWORD_PTR>(lParam)));
        ApplyButton(at);
        return TRUE;
    }
    case TB_HITTEST: {
        const auto* point = reinterpret_cast<const POINT*>(lParam);
        return point ? HitTestButton(CPoint(*point)) : -1;
    }
    default:
        return CControlBar::DefWindowProc(message, wParam, lParam);
    }
}
