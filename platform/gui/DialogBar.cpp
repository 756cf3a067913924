#include "platform/gui/DialogBar.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMainWindow>
#include <QToolBar>

#include "platform/gui/Button.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/DialogInternal.h"
#include "platform/gui/FrameWnd.h"

namespace {

// Keeps every button of a bar, also one made after the bar, from taking the keyboard focus:
// the bar's buttons are clicked, and Space and the shortcuts must reach the frame.
class CBarButtonFocusGuard : public QObject {
public:
    explicit CBarButtonFocusGuard(QObject* parent) : QObject(parent) {}
    static void Keep(QWidget* widget) {
        for (QAbstractButton* button : widget->findChildren<QAbstractButton*>())
            button->setFocusPolicy(Qt::NoFocus);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildPolished || event->type() == QEvent::ChildAdded) {
            if (auto* widget = qobject_cast<QWidget*>(watched))
                Keep(widget);
        }
        return false;
    }
};

} // namespace

CDialogBar::CDialogBar() = default;
CDialogBar::~CDialogBar() = default;

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id) {
    const SDialogTemplate* dialogTemplate = FindDialogTemplate(templateId);
    if (!parent || !parent->GetWidget() || !dialogTemplate || GetSafeHwnd())
        return FALSE;
    m_dwStyle = style & CBRS_ALL;
    MakeTemplateFont(dialogTemplate, m_font, m_baseX, m_baseY);
    CRect size(0, 0, dialogTemplate->cx, dialogTemplate->cy);
    MapDialogUnits(&size, m_baseX, m_baseY);
    m_sizeDefault = CSize(size.Width(), size.Height());
    // The bar's toolkit dock item holds the dialog.
    auto* container = new QToolBar(parent->GetWidget());
    if (!CWnd::CreateEx(0, DialogWindowClass(), dialogTemplate->caption, (style & ~CBRS_ALL) | WS_CHILD, size,
                        parent, id)) {
        delete container;
        return FALSE;
    }
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.m_hObject), FALSE);
    CreateTemplateControls(this, dialogTemplate, m_font, m_baseX, m_baseY, nullptr);
    if (!GetSafeHwnd()) {
        delete container;
        return FALSE;
    }
    container->setFocusPolicy(Qt::NoFocus);
    container->addWidget(GetWidget());
    container->setVisible((style & WS_VISIBLE) != 0);
    AttachToFrame(parent, container, true);
    SendMessage(WM_INITDIALOG, 0, 0);
    if (QWidget* widget = GetWidget()) {
        CBarButtonFocusGuard::Keep(container);
        widget->installEventFilter(new CBarButtonFocusGuard(widget));
    }
    ApplyLayout();
    return GetSafeHwnd() != nullptr;
}

void CDialogBar::MapDialogRect(LPRECT rect) const {
    MapDialogUnits(rect, m_baseX, m_baseY);
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
    // Every control with an id: push buttons without a handler are disabled, the others only
    // follow their handlers.
    CCmdUI state;
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        state.m_pOther = child;
        state.m_nID = static_cast<UINT>(child->GetDlgCtrlID());
        auto* button = dynamic_cast<CButton*>(child);
        const DWORD type = button ? (button->GetStyle() & BS_TYPEMASK) : 0xFF;
        const bool push =
            button && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW);
        state.DoUpdate(target, disableIfNoHandler && push);
    }
}

CSize CDialogBar::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
    return CControlBar::CalcFixedLayout(stretch, horizontal);
}
