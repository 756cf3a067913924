#include "platform/gui/Button.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "platform/gui/ControlWidget.h"

namespace {

CButton* ButtonOf(HWND handle) {
    return dynamic_cast<CButton*>(CWnd::FromHandle(handle));
}

bool IsCheckType(DWORD type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

bool IsRadioType(DWORD type) {
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

} // namespace

BOOL CButton::Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, "BUTTON", caption, style | WS_CHILD, rect, parent, id);
}

QWidget* CButton::CreateWidget(QWidget* parentWidget, const CREATESTRUCT& create) {
    const DWORD style = static_cast<DWORD>(create.style);
    const DWORD type = style & BS_TYPEMASK;
    m_button = nullptr;
    m_group = nullptr;
    if (type == BS_GROUPBOX) {
        auto* group = new TControlWidget<QGroupBox>(parentWidget);
        // A group box only frames its neighbours; clicks go to the window below.
        group->setAttribute(Qt::WA_TransparentForMouseEvents);
        group->setFocusPolicy(Qt::NoFocus);
        m_group = group;
        return group;
    }
    if (IsCheckType(type) && !(style & BS_PUSHLIKE)) {
        auto* check = new TControlWidget<QCheckBox>(parentWidget);
        check->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
        if (style & BS_LEFTTEXT)
            check->setLayoutDirection(Qt::RightToLeft);
        m_button = check;
        return check;
    }
    if (IsRadioType(type) && !(style & BS_PUSHLIKE)) {
        auto* radio = new TControlWidget<QRadioButton>(parentWidget);
        // Groups follow WS_GROUP, not the toolkit's parent.
        radio->setAutoExclusive(false);
        if (style & BS_LEFTTEXT)
            radio->setLayoutDirection(Qt::RightToLeft);
        m_button = radio;
        return radio;
    }
    auto* push = new TControlWidget<QPushButton>(parentWidget);
    push->setAutoDefault(false);
    push->setDefault(type == BS_DEFPUSHBUTTON);
    push->setFlat((style & BS_FLAT) != 0);
    if (IsCheckType(type) || IsRadioType(type))
        push->setCheckable(true);
    m_button = push;
    return push;
}

void CButton::BindControl() {
    const HWND handle = m_hWnd;
    if (m_button) {
        QObject::connect(m_button, &QAbstractButton::pressed, m_button, [handle] {
            if (CButton* button = ButtonOf(handle))
                button->m_checkBeforeClick = button->GetCheck();
        });
        QObject::connect(m_button, &QAbstractButton::clicked, m_button, [handle] {
            if (CButton* button = ButtonOf(handle))
                button->OnToolkitClicked();
        });
    }
    if (IControlWidget* control = ControlWidgetOf(this)) {
        control->m_ownerPaint = [handle](QPaintEvent*) {
            CButton* button = ButtonOf(handle);
            return button && button->Paint();
        };
    }
}

void CButton::OnToolkitClicked() {
    const DWORD type = Type();
    if (m_button && m_button->isCheckable()) {
        // Only the automatic kinds change by themselves; the others wait for SetCheck.
        if (type == BS_AUTORADIOBUTTON) {
            SetCheck(BST_CHECKED);
            UncheckGroupSiblings();
        } else if (type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE) {
            // The toolkit has made its step already.
        } else {
            SetCheck(m_checkBeforeClick);
        }
    }
    NotifyCommand(BN_CLICKED);
}

void CButton::UncheckGroupSiblings() {
    CWnd* parent = GetParent();
    if (!parent)
        return;
    // The group is the run of siblings that holds this button, bounded by WS_GROUP.
    std::vector<CWnd*> siblings;
    for (CWnd* child = parent->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
        siblings.push_back(child);
    size_t self = 0;
    while (self < siblings.size() && siblings[self] != this)
        ++self;
    if (self == siblings.size())
        return;
    size_t first = self;
    while (first > 0 && !(siblings[first]->GetStyle() & WS_GROUP))
        --first;
    for (size_t i = first; i < siblings.size(); ++i) {
        if (i > first && (siblings[i]->GetStyle() & WS_GROUP))
            break;
        auto* other = dynamic_cast<CButton*>(siblings[i]);
        if (other && other != this && IsRadioType(other->Type()))
            other->SetCheck(BST_UNCHECKED);
    }
}

int CButton::GetCheck() const {
    if (!m_button || !m_button->isCheckable())
        return BST_UNCHECKED;
    if (auto* check = dynamic_cast<QCheckBox*>(m_button)) {
        switch (check->checkState()) {
        case Qt::Checked:
            return BST_CHECKED;
        case Qt::PartiallyChecked:
            return BST_INDETERMINATE;
        default:
            return BST_UNCHECKED;
        }
    }
    return m_button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int check) {
    if (!m_button || !m_button->isCheckable() || GetCheck() == check)
        return;
    const QSignalBlocker blocker(m_button);
    if (auto* box = dynamic_cast<QCheckBox*>(m_button)) {
        if (check == BST_INDETERMINATE && box->isTristate())
            box->setCheckState(Qt::PartiallyChecked);
        else
            box->setCheckState(check ? Qt::Checked : Qt::Unchecked);
        return;
    }
    m_button->setChecked(check != BST_UNCHECKED);
}

UINT CButton::GetState() const {
    UINT state = static_cast<UINT>(GetCheck());
    if ((m_button && m_button->isDown()) || m_pushedLook)
        state |= BST_PUSHED;
    if (QWidget* widget = GetWidget(); widget && widget->hasFocus())
        state |= BST_FOCUS;
    return state;
}

void CButton::SetState(BOOL highlight) {
    m_pushedLook = highlight != 0;
    if (m_button)
        m_button->setDown(m_pushedLook);
}

void CButton::SetButtonStyle(UINT style, BOOL redraw) {
    ModifyStyle(0xFFFF, style & 0xFFFF);
    if (auto* push = dynamic_cast<QPushButton*>(m_button))
        push->setDefault((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    if (redraw && GetWidget())
        GetWidget()->update();
}

HBITMAP CButton::SetBitmap(HBITMAP bitmap) {
    const HBITMAP old = m_bitmap;
    m_bitmap = bitmap;
    if (m_button) {
        if (bitmap) {
            const QPixmap picture = QPixmap::fromImage(QImageOfBitmap(bitmap));
            m_button->setIcon(QIcon(picture));
            m_button->setIconSize(picture.size());
            m_button->setText(QString());
        } else {
            m_button->setIcon(QIcon());
            SetControlText(m_controlText);
        }
    }
    return old;
}

void CButton::Click() {
    if (m_button && IsWindowEnabled()) {
        m_checkBeforeClick = GetCheck();
        m_button->click();
    }
}

CString CButton::GetControlText() const {
    return m_controlText;
}

void CButton::SetControlText(const CString& text) {
    if (m_group)
        m_group->setTitle(ToQtMnemonicText(text, true));
    else if (m_button && !m_bitmap)
        m_button->setText(ToQtMnemonicText(text, true));
}

bool CButton::Paint() {
    if (Type() != BS_OWNERDRAW || !m_button)
        return false;
    QPainter painter(m_button);
    DRAWITEMSTRUCT drawItem;
    drawItem.CtlType = ODT_BUTTON;
    drawItem.CtlID = static_cast<UINT>(GetDlgCtrlID());
    drawItem.itemAction = ODA_DRAWENTIRE;
    UINT state = 0;
    if (m_button->isDown() || m_pushedLook)
        state |= ODS_SELECTED;
    if (!m_button->isEnabled())
        state |= ODS_DISABLED;
    if (m_button->hasFocus())
        state |= ODS_FOCUS;
    drawItem.itemState = state;
    drawItem.rcItem = RECT{0, 0, m_button->width(), m_button->height()};
    PaintOwnerDrawnItem(this, painter, drawItem, GetSysColor(COLOR_BTNFACE));
    return true;
}

LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case BM_GETCHECK:
        return GetCheck();
    case BM_SETCHECK:
        SetCheck(static_cast<int>(wParam));
        return 0;
    case BM_GETSTATE:
        return static_cast<LRESULT>(GetState());
    case BM_SETSTATE:
        SetState(static_cast<BOOL>(wParam));
        return 0;
    case BM_SETSTYLE:
        SetButtonStyle(static_cast<UINT>(wParam), static_cast<BOOL>(LOWORD(static_cast<DWORD_PTR>(lParam))));
        return 0;
    case BM_CLICK:
        Click();
        return 0;
    case WM_LBUTTONDBLCLK: {
        const HWND self = m_hWnd;
        const LRESULT result = CControlWnd::DefWindowProc(message, wParam, lParam);
        const DWORD type = Type();
        if (IsWindow(self) && (IsRadioType(type) || type == BS_OWNERDRAW || (GetStyle() & BS_NOTIFY)))
            NotifyCommand(BN_DOUBLECLICKED);
        return result;
    }
    case WM_SETFOCUS:
        if (GetStyle() & BS_NOTIFY)
            NotifyCommand(BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (GetStyle() & BS_NOTIFY)
            NotifyCommand(BN_KILLFOCUS);
        return 0;
    default:
        return CControlWnd::DefWindowProc(message, wParam, lParam);
    }
}
