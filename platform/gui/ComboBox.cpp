#include "platform/gui/ComboBox.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include "platform/gui/ControlWidget.h"
#include "platform/gui/Dialog.h"

namespace {

CComboBox* ComboOf(HWND handle) {
    return dynamic_cast<CComboBox*>(CWnd::FromHandle(handle));
}

// The combo box widget: tells its window when the list drops down and closes, and lets the
// window draw the selection field of an owner-drawn box.
class CComboWidget : public TControlWidget<QComboBox> {
public:
    using TControlWidget<QComboBox>::TControlWidget;

    std::function<void()> m_onShowPopup;
    std::function<void()> m_onHidePopup;
    // Draws the selection field; false leaves the toolkit's look.
    std::function<bool(QPainter&, const QRect&)> m_paintField;

    void showPopup() override {
        if (m_onShowPopup)
            m_onShowPopup();
        QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        if (m_onHidePopup)
            m_onHidePopup();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (!m_paintField || isEditable()) {
            TControlWidget<QComboBox>::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        if (!m_paintField(painter, field)) {
            initStyleOption(&option);
            painter.drawControl(QStyle::CE_ComboBoxLabel, option);
        }
    }
};

} // namespace

// Draws the items of an owner-drawn combo box's list through its window.
class CComboItemDelegate : public QStyledItemDelegate {
public:
    CComboItemDelegate(HWND window, QObject* parent) : QStyledItemDelegate(parent), m_window(window) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        CComboBox* combo = ComboOf(m_window);
        if (!combo || !combo->IsOwnerDrawn() || index.row() >= static_cast<int>(combo->m_items.size())) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const DWORD_PTR data = combo->m_items[static_cast<size_t>(index.row())].data;
        if (!PaintOwnerDrawnListItem(combo, ODT_COMBOBOX, *painter, option, index.row(), data, true))
            QStyledItemDelegate::paint(painter, option, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        CComboBox* combo = ComboOf(m_window);
        if (combo && combo->IsOwnerDrawn()) {
            int height = combo->m_itemHeight;
            if ((combo->GetStyle() & CBS_OWNERDRAWVARIABLE) &&
                index.row() < static_cast<int>(combo->m_items.size()))
                height = combo->m_items[static_cast<size_t>(index.row())].height;
            if (height > 0)
                size.setHeight(height);
        }
        return size;
    }

private:
    HWND m_window;
};

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, "COMBOBOX", "", style | WS_CHILD, rect, parent, id);
}

QWidget* CComboBox::CreateWidget(QWidget* parentWidget, const CREATESTRUCT& create) {
    auto* combo = new CComboWidget(parentWidget);
    const DWORD kind = static_cast<DWORD>(create.style) & 3;
    if (kind == CBS_DROPDOWN || kind == CBS_SIMPLE) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
    }
    m_listHeight = create.cy;
    m_combo = combo;
    return combo;
}

void CComboBox::BindControl() {
    auto* combo = static_cast<CComboWidget*>(m_combo);
    const HWND handle = m_hWnd;
    combo->SetWindow(handle);
    QObject::connect(combo, qOverload<int>(&QComboBox::activated), combo, [handle](int index) {
        if (CComboBox* self = ComboOf(handle))
            self->OnToolkitActivated(index);
    });
    combo->m_onShowPopup = [handle] {
        if (CComboBox* self = ComboOf(handle))
            self->OnDropDown();
    };
    combo->m_onHidePopup = [handle] {
        if (CComboBox* self = ComboOf(handle))
            self->OnCloseUp();
    };
    if (QLineEdit* edit = combo->lineEdit()) {
        QObject::connect(edit, &QLineEdit::textEdited, combo, [handle] {
            if (CComboBox* self = ComboOf(handle)) {
                self->NotifyCommand(CBN_EDITUPDATE);
                if (IsWindow(handle))
                    self->NotifyCommand(CBN_EDITCHANGE);
            }
        });
        // The edit inside the box takes the keys and the focus itself; the dialog keys and the
        // focus notifications still have to be seen.
        struct CEditFilter : QObject {
            HWND window;
            explicit CEditFilter(HWND handle, QObject* parent) : QObject(parent), window(handle) {}
            bool eventFilter(QObject*, QEvent* event) override {
                CComboBox* self = ComboOf(window);
                if (!self)
                    return false;
                if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
                    return PreTranslateEmbeddedKey(self, static_cast<QKeyEvent*>(event));
                if (event->type() == QEvent::FocusIn)
                    self->NotifyCommand(CBN_SETFOCUS);
                else if (event->type() == QEvent::FocusOut)
                    self->NotifyCommand(CBN_KILLFOCUS);
                return false;
            }
        };
        edit->installEventFilter(new CEditFilter(handle, edit));
    }
    combo->setItemDelegate(new CComboItemDelegate(handle, combo));
    combo->m_paintField = [handle](QPainter& painter, const QRect& field) {
        CComboBox* self = ComboOf(handle);
        if (!self || !self->IsOwnerDrawn())
            return false;
        DRAWITEMSTRUCT drawItem;
        drawItem.CtlType = ODT_COMBOBOX;
        drawItem.CtlID = static_cast<UINT>(self->GetDlgCtrlID());
        const int current = self->GetCurSel();
        drawItem.itemID = static_cast<UINT>(current);
        drawItem.itemAction = ODA_DRAWENTIRE;
        UINT state = ODS_COMBOBOXEDIT;
        if (self->m_combo->hasFocus())
            state |= ODS_SELECTED | ODS_FOCUS;
        if (!self->m_combo->isEnabled())
            state |= ODS_DISABLED;
        drawItem.itemState = state;
        drawItem.rcItem = RECT{field.left(), field.top(), field.right() + 1, field.bottom() + 1};
        drawItem.itemData = current >= 0 ? self->m_items[static_cast<size_t>(current)].data : 0;
        return PaintOwnerDrawnItem(self, painter, drawItem, GetSysColor(COLOR_WINDOW));
    };
    m_combo->setCurrentIndex(-1);
    if (IsOwnerDrawn()) {
        m_fieldHeight = MeasureItemHeight(-1);
        if (!(GetStyle() & CBS_OWNERDRAWVARIABLE))
            m_itemHeight = MeasureItemHeight(0);
    }
    UpdateFixedHeight();
}

void CComboBox::ApplyControlFont() {
    CControlWnd::ApplyControlFont();
    UpdateFixedHeight();
    m_widestText = 0;
    for (const SComboBoxItem& item : m_items)
        m_widestText = std::max(m_widestText, MeasureFontText(item.text));
    FitWidthToText();
}

int CComboBox::MeasureFontText(const CString& text) const {
    return m_combo ? QFontMetrics(m_combo->font()).horizontalAdvance(ToQString(text)) : 0;
}

void CComboBox::FitWidthToText() {
    // Owner-drawn boxes lay out their own items; a bar's boxes keep the width of their slot.
    QWidget* parent = m_combo ? m_combo->parentWidget() : nullptr;
    if (!parent || IsOwnerDrawn() || m_widestText <= 0 || !dynamic_cast<CDialog*>(GetParent()))
        return;
    QStyleOptionComboBox option;
    option.initFrom(m_combo);
    option.rect = QRect(0, 0, std::max(m_combo->width(), 100), m_combo->height());
    option.editable = m_combo->isEditable();
    const QRect field =
        m_combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, m_combo);
    // The label keeps a few pixels from the field's edges.
    constexpr int kLabelMargin = 6;
    constexpr int kGap = 4;
    const QRect current = m_combo->geometry();
    int extra = m_widestText + (option.rect.width() - field.width()) + kLabelMargin - current.width();
    if (extra <= 0)
        return;
    // First to the right, up to the parent's edge; then to the left, up to the text of the
    // control beside it (a label's box may reach further than its text).
    const int growRight = std::clamp(parent->width() - kGap - (current.x() + current.width()), 0, extra);
    extra -= growRight;
    int growLeft = 0;
    if (extra > 0) {
        int limit = 0;
        for (QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect box = sibling->geometry();
            if (sibling == m_combo || sibling->isHidden() || box.left() >= current.left() ||
                box.bottom() < current.top() || box.top() > current.bottom())
                continue;
            int end = box.x() + box.width();
            // A left-aligned label whose text takes one line ends where its text does.
            auto* label = qobject_cast<QLabel*>(sibling);
            const int text = label ? label->fontMetrics().horizontalAdvance(label->text()) : 0;
            if (label && (label->alignment() & Qt::AlignLeft) && text <= box.width() &&
                !label->text().contains(QLatin1Char('\n')))
                end = std::min(end, box.x() + label->contentsMargins().left() + text);
            limit = std::max(limit, std::min(end, current.left()));
        }
        growLeft = std::clamp(current.left() - kGap - limit, 0, extra);
        // A label beside the box ends before it: its text was left room above.
        const int left = current.x() - growLeft;
        for (QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect box = sibling->geometry();
            if (growLeft > 0 && qobject_cast<QLabel*>(sibling) && box.left() < left &&
                box.x() + box.width() > left && box.bottom() >= current.top() &&
                box.top() <= current.bottom())
                sibling->resize(left - kGap - box.x(), box.height());
        }
    }
    m_combo->setGeometry(current.x() - growLeft, current.y(), current.width() + growLeft + growRight,
                         current.height());
}

int CComboBox::MeasureItemHeight(int index) {
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_COMBOBOX;
    measure.CtlID = static_cast<UINT>(GetDlgCtrlID());
    measure.itemID = static_cast<UINT>(index);
    measure.itemHeight = static_cast<UINT>(QFontMetrics(m_combo ? m_combo->font() : QFont()).height() + 2);
    if (index >= 0 && index < static_cast<int>(m_items.size()))
        measure.itemData = m_items[static_cast<size_t>(index)].data;
    RequestMeasureItem(measure);
    return static_cast<int>(std::clamp<UINT>(measure.itemHeight, 1, 1000));
}

void CComboBox::UpdateFixedHeight() {
    if (!m_combo)
        return;
    int height = m_combo->sizeHint().height();
    if (IsOwnerDrawn() && m_fieldHeight > 0) {
        // The field the owner draws in is as tall as it asked, and tall enough for a line of
        // the box's font; the style's frame comes around it.
        QStyleOptionComboBox option;
        option.initFrom(m_combo);
        option.rect = QRect(0, 0, std::max(m_combo->width(), 100), 100);
        const QRect field = m_combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                             QStyle::SC_ComboBoxEditField, m_combo);
        const int frame = std::max(option.rect.height() - field.height(), 0);
        height = std::max(m_fieldHeight, QFontMetrics(m_combo->font()).height()) + frame;
    }
    m_combo->setFixedHeight(height);
    const int itemHeight = m_itemHeight > 0 ? m_itemHeight : QFontMetrics(m_combo->font()).height() + 2;
    if (m_listHeight > height)
        m_combo->setMaxVisibleItems(std::clamp((m_listHeight - height) / std::max(itemHeight, 1), 1, 30));
}

int CComboBox::InsertItem(int index, LPCTSTR text) {
    if (!m_combo)
        return CB_ERR;
    index = InsertListItem(index, text);
    const int before = m_combo->currentIndex();
    m_programmatic = true;
    m_combo->insertItem(index, ToQString(m_items[static_cast<size_t>(index)].text));
    if (before < 0)
        m_combo->setCurrentIndex(-1);
    m_programmatic = false;
    if (GetStyle() & CBS_OWNERDRAWVARIABLE)
        m_items[static_cast<size_t>(index)].height = MeasureItemHeight(index);
    const int width = MeasureFontText(m_items[static_cast<size_t>(index)].text);
    if (width > m_widestText) {
        m_widestText = width;
        FitWidthToText();
    }
    return index;
}

int CComboBox::DeleteString(UINT index) {
    if (!m_combo || index >= m_items.size())
        return CB_ERR;
    m_items.erase(m_items.begin() + index);
    m_programmatic = true;
    const int current = m_combo->currentIndex();
    m_combo->removeItem(static_cast<int>(index));
    // Removing the selected item leaves no selection.
    if (current == static_cast<int>(index))
        m_combo->setCurrentIndex(-1);
    m_programmatic = false;
    return static_cast<int>(m_items.size());
}

void CComboBox::ResetContent() {
    m_items.clear();
    m_widestText = 0;
    if (m_combo) {
        m_programmatic = true;
        m_combo->clear();
        if (m_combo->lineEdit())
            m_combo->lineEdit()->clear();
        m_programmatic = false;
    }
}

int CComboBox::SelectString(int start, LPCTSTR text) {
    const int index = FindString(start, text);
    if (index == CB_ERR)
        return CB_ERR;
    SetCurSel(index);
    return index;
}

int CComboBox::GetCurSel() const {
    if (!m_combo)
        return CB_ERR;
    const int index = m_combo->currentIndex();
    return index >= 0 && index < GetCount() ? index : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
    if (!m_combo)
        return CB_ERR;
    m_programmatic = true;
    const bool valid = index >= 0 && index < GetCount();
    m_combo->setCurrentIndex(valid ? index : -1);
    if (!valid && m_combo->lineEdit())
        m_combo->lineEdit()->clear();
    m_programmatic = false;
    return valid ? index : CB_ERR;
}

int CComboBox::SetItemHeight(int index, UINT height) {
    if (height == 0 || height > 255)
        return CB_ERR;
    if (index < 0) {
        m_fieldHeight = static_cast<int>(height);
        UpdateFixedHeight();
    } else if ((GetStyle() & CBS_OWNERDRAWVARIABLE) && index < GetCount()) {
        m_items[static_cast<size_t>(index)].height = static_cast<int>(height);
    } else {
        m_itemHeight = static_cast<int>(height);
    }
    if (m_combo)
        m_combo->update();
    return CB_OKAY;
}

int CComboBox::GetItemHeight(int index) const {
    if (index < 0)
        return m_fieldHeight > 0 ? m_fieldHeight : (m_combo ? m_combo->height() - 6 : 0);
    if ((GetStyle() & CBS_OWNERDRAWVARIABLE) && index < GetCount())
        return m_items[static_cast<size_t>(index)].height;
    return m_itemHeight > 0 ? m_itemHeight : (m_combo ? QFontMetrics(m_combo->font()).height() + 2 : 0);
}

int CComboBox::SetDroppedWidth(UINT width) {
    m_droppedWidth = static_cast<int>(std::min<UINT>(width, 4096));
    if (m_combo)
        m_combo->view()->setMinimumWidth(m_droppedWidth);
    return m_droppedWidth;
}

int CComboBox::GetDroppedWidth() const {
    if (m_droppedWidth > 0)
        return m_droppedWidth;
    return m_combo ? m_combo->width() : 0;
}

void CComboBox::ShowDropDown(BOOL show) {
    if (!m_combo)
        return;
    if (show)
        m_combo->showPopup();
    else
        m_combo->hidePopup();
}

BOOL CComboBox::GetDroppedState() const {
    return m_dropped;
}

void CComboBox::GetDroppedControlRect(LPRECT rect) const {
    if (!rect)
        return;
    GetWindowRect(rect);
    rect->bottom = std::max(rect->bottom, rect->top + m_listHeight);
}

BOOL CComboBox::LimitText(int maximum) {
    if (!m_combo || !m_combo->lineEdit())
        return FALSE;
    m_combo->lineEdit()->setMaxLength(maximum <= 0 ? 30000 : maximum);
    return TRUE;
}

DWORD CComboBox::GetEditSel() const {
    if (!m_combo || !m_combo->lineEdit())
        return static_cast<DWORD>(CB_ERR);
    QLineEdit* edit = m_combo->lineEdit();
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int end = edit->hasSelectedText() ? edit->selectionEnd() : start;
    return MAKELONG(static_cast<WORD>(OffsetOfUtf16Position(edit->text(), start)),
                    static_cast<WORD>(OffsetOfUtf16Position(edit->text(), end)));
}

BOOL CComboBox::SetEditSel(int start, int end) {
    if (!m_combo || !m_combo->lineEdit())
        return FALSE;
    QLineEdit* edit = m_combo->lineEdit();
    const CString text = FromQString(edit->text());
    if (start < 0) {
        edit->deselect();
        return TRUE;
    }
    const int first = Utf16PositionOfOffset(text, start);
    const int last = end < 0 ? static_cast<int>(edit->text().size()) : Utf16PositionOfOffset(text, end);
    edit->setSelection(first, last - first);
    return TRUE;
}

CString CComboBox::GetControlText() const {
    if (m_combo && m_combo->lineEdit())
        return FromQString(m_combo->lineEdit()->text());
    const int current = GetCurSel();
    return current >= 0 ? m_items[static_cast<size_t>(current)].text : CString();
}

void CComboBox::SetControlText(const CString& text) {
    if (!m_combo)
        return;
    if (QLineEdit* edit = m_combo->lineEdit()) {
        edit->setText(ToQString(text));
        return;
    }
    // A drop-down list shows only its items: the text selects the item of that text.
    const int index = FindStringExact(-1, text);
    if (index != CB_ERR)
        SetCurSel(index);
}

void CComboBox::OnToolkitActivated(int) {
    if (m_programmatic)
        return;
    const HWND self = m_hWnd;
    NotifyCommand(CBN_SELCHANGE);
    if (IsWindow(self) && m_dropped)
        NotifyCommand(CBN_SELENDOK);
}

void CComboBox::OnDropDown() {
    m_dropped = true;
    NotifyCommand(CBN_DROPDOWN);
}

void CComboBox::OnCloseUp() {
    if (!m_dropped)
        return;
    m_dropped = false;
    NotifyCommand(CBN_CLOSEUP);
}

LRESULT CComboBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    switch (message) {
    case CB_ADDSTRING:
        return AddString(reinterpret_cast<LPCTSTR>(lParam));
    case CB_INSERTSTRING:
        return InsertString(index, reinterpret_cast<LPCTSTR>(lParam));
    case CB_DELETESTRING:
        return DeleteString(static_cast<UINT>(wParam));
    case CB_RESETCONTENT:
        ResetContent();
        return CB_OKAY;
    case CB_GETCOUNT:
        return GetCount();
    case CB_GETCURSEL:
        return GetCurSel();
    case CB_SETCURSEL:
        return SetCurSel(index);
    case CB_GETLBTEXT:
        return GetLBText(index, reinterpret_cast<LPTSTR>(lParam));
    case CB_GETLBTEXTLEN:
        return GetLBTextLen(index);
    case CB_GETITEMDATA:
        return static_cast<LRESULT>(GetItemData(index));
    case CB_SETITEMDATA:
        return SetItemData(index, static_cast<DWORD_PTR>(lParam));
    case CB_FINDSTRING:
        return FindString(index, reinterpret_cast<LPCTSTR>(lParam));
    case CB_FINDSTRINGEXACT:
        return FindStringExact(index, reinterpret_cast<LPCTSTR>(lParam));
    case CB_SELECTSTRING:
        return SelectString(index, reinterpret_cast<LPCTSTR>(lParam));
    case CB_SETITEMHEIGHT:
        return SetItemHeight(index, static_cast<UINT>(lParam));
    case CB_GETITEMHEIGHT:
        return GetItemHeight(index);
    case CB_SETDROPPEDWIDTH:
        return SetDroppedWidth(static_cast<UINT>(wParam));
    case CB_GETDROPPEDWIDTH:
        return GetDroppedWidth();
    case CB_SHOWDROPDOWN:
        ShowDropDown(static_cast<BOOL>(wParam));
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return GetDroppedState();
    case CB_LIMITTEXT:
        return LimitText(index);
    case CB_GETEDITSEL:
        return static_cast<LRESULT>(GetEditSel());
    case CB_SETEDITSEL:
        return SetEditSel(static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))),
                          static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam))));
    case WM_SETFOCUS:
        NotifyCommand(CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        NotifyCommand(CBN_KILLFOCUS);
        return 0;
    default:
        return CControlWnd::DefWindowProc(message, wParam, lParam);
    }
}
