#include "platform/gui/Dialog.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/core/MessageSink.h"
#include "platform/gui/Button.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/DC.h"
#include "platform/gui/DialogInternal.h"
#include "platform/gui/Edit.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/ListCtrl.h"
#include "platform/gui/ProgressCtrl.h"
#include "platform/gui/SpinButtonCtrl.h"
#include "platform/gui/Static.h"
#include "platform/gui/TabCtrl.h"
#include "platform/gui/TreeCtrl.h"
#include "platform/gui/VirtualKeys.h"
#include "platform/gui/WinApp.h"
#include "platform/gui/WndInternal.h"

namespace {

// Messages of the data exchange, in CP932.
constexpr const char* kEnterInteger =
    "\x90\xAE\x90\x94\x82\xF0\x93\xFC\x97\xCD\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81"
    "B"; // 整数を入力してください。
constexpr const char* kEnterNumber =
    "\x90\x94\x92l\x82\xF0\x93\xFC\x97\xCD\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81"
    "B"; // 数値を入力してください。
constexpr const char* kIntegerRange =
    "%d \x82\xA9\x82\xE7 %d \x82\xDC\x82\xC5\x82\xCC\x90\xAE\x90\x94\x82\xF0"
    "\x93\xFC\x97\xCD\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81"
    "B"; // %d から %d までの整数を入力してください。
constexpr const char* kUnsignedRange =
    "%u \x82\xA9\x82\xE7 %u \x82\xDC\x82\xC5\x82\xCC\x90\xAE\x90\x94\x82\xF0"
    "\x93\xFC\x97\xCD\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81"
    "B";
constexpr const char* kNumberRange = "%g \x82\xA9\x82\xE7 %g \x82\xDC\x82\xC5\x82\xCC\x90\x94\x92l\x82\xF0"
                                     "\x93\xFC\x97\xCD\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81"
                                     "B";
constexpr const char* kMaxChars =
    "%d \x95\xB6\x8E\x9A\x88\xC8\x93\xE0\x82\xC5\x93\xFC\x97\xCD\x82\xB5\x82\xC4\x82\xAD"
    "\x82\xBE\x82\xB3\x82\xA2\x81"
    "B"; // %d 文字以内で入力してください。

// Thrown by CDataExchange::Fail, caught by UpdateData.
struct SExchangeFailure {};

// The controls a template makes belong to the layer: they delete themselves with their window.
template <class T> class TTemplateControl : public T {
protected:
    void PostNcDestroy() override {
        T::PostNcDestroy();
        delete this;
    }
};

CWnd* NewTemplateControl(const char* className) {
    const CString name(className ? className : "");
    if (name.CompareNoCase("EDIT") == 0)
        return new TTemplateControl<CEdit>;
    if (name.CompareNoCase("BUTTON") == 0)
        return new TTemplateControl<CButton>;
    if (name.CompareNoCase("STATIC") == 0)
        return new TTemplateControl<CStatic>;
    if (name.CompareNoCase("COMBOBOX") == 0)
        return new TTemplateControl<CComboBox>;
    if (name.CompareNoCase("LISTBOX") == 0)
        return new TTemplateControl<CListBox>;
    if (name.CompareNoCase("SysListView32") == 0)
        return new TTemplateControl<CListCtrl>;
    if (name.CompareNoCase("SysTreeView32") == 0)
        return new TTemplateControl<CTreeCtrl>;
    if (name.CompareNoCase("SysTabControl32") == 0)
        return new TTemplateControl<CTabCtrl>;
    if (name.CompareNoCase("msctls_updown32") == 0)
        return new TTemplateControl<CSpinButtonCtrl>;
    if (name.CompareNoCase("msctls_progress32") == 0)
        return new TTemplateControl<CProgressCtrl>;
    // A registered class: a custom window, which its owner usually replaces.
    return new TTemplateControl<CWnd>;
}

int MulDivRounded(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

// The base units of a font: the average width of the letters and the height.
void BaseUnitsOf(CFont* font, int& x, int& y) {
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return;
    CFont* old = dc.SelectObject(font);
    TEXTMETRIC metrics;
    dc.GetTextMetrics(&metrics);
    const CSize letters = dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52);
    dc.SelectObject(old);
    x = std::max(static_cast<int>((letters.cx / 26 + 1) / 2), 1);
    y = std::max(static_cast<int>(metrics.tmHeight), 1);
}

void MakeDialogFont(CFont& font, const char* face, int pointSize) {
    LOGFONT logFont;
    logFont.lfHeight = -MulDivRounded(pointSize > 0 ? pointSize : 9, 96, 72);
    logFont.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(logFont.lfFaceName, face && *face ? face : "MS UI Gothic", LF_FACESIZE - 1);
    font.DeleteObject();
    font.CreateFontIndirect(&logFont);
}

std::vector<HWND>& ModalStack() {
    static std::vector<HWND> stack;
    return stack;
}

// Modal loops without a window of the layer (message boxes).
int g_windowlessModal = 0;

bool IsRadio(CWnd* window) {
    auto* button = dynamic_cast<CButton*>(window);
    if (!button)
        return false;
    const DWORD type = button->GetStyle() & BS_TYPEMASK;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

bool WantsAllKeys(CWnd* window) {
    return window && (window->SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS);
}

} // namespace

void MakeTemplateFont(const SDialogTemplate* dialogTemplate, CFont& font, int& baseX, int& baseY) {
    MakeDialogFont(font, dialogTemplate ? dialogTemplate->fontFace : nullptr,
                   dialogTemplate ? dialogTemplate->pointSize : 9);
    BaseUnitsOf(&font, baseX, baseY);
}

void MapDialogUnits(LPRECT rect, int baseX, int baseY) {
    if (!rect)
        return;
    rect->left = MulDivRounded(rect->left, baseX, 4);
    rect->right = MulDivRounded(rect->right, baseX, 4);
    rect->top = MulDivRounded(rect->top, baseY, 8);
    rect->bottom = MulDivRounded(rect->bottom, baseY, 8);
}

LPCTSTR DialogWindowClass() {
    return AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE),
                               nullptr);
}

CWnd* CreateTemplateControls(CWnd* window, const SDialogTemplate* dialogTemplate, CFont& font, int baseX,
                             int baseY, UINT* defaultId) {
    CWnd* firstTabStop = nullptr;
    const HWND self = window->GetSafeHwnd();
    for (int i = 0; i < dialogTemplate->itemCount && IsWindow(self); ++i) {
        const SDialogItemTemplate& item = dialogTemplate->items[i];
        CRect place(item.x, item.y, item.x + item.cx, item.y + item.cy);
        MapDialogUnits(&place, baseX, baseY);
        const bool hidden = (item.exStyle & kItemHidden) != 0;
        const DWORD itemStyle = (item.style | WS_CHILD) & ~WS_VISIBLE;
        CWnd* control = NewTemplateControl(item.className);
        if (!control->CreateEx(item.exStyle & ~kItemHidden, item.className, item.text,
                               hidden ? itemStyle : (itemStyle | WS_VISIBLE), place, window,
                               static_cast<UINT>(item.id))) {
            delete control;
            continue;
        }
        control->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.m_hObject), FALSE);
        if (!firstTabStop && (itemStyle & WS_TABSTOP) && !hidden)
            firstTabStop = control;
        if (defaultId && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON &&
            CString(item.className).CompareNoCase("BUTTON") == 0)
            *defaultId = static_cast<UINT>(item.id);
    }
    return firstTabStop;
}

LONG GetDialogBaseUnits() {
    static LONG units = [] {
        CFont font;
        MakeDialogFont(font, "MS UI Gothic", 9);
        int x = 6, y = 13;
        BaseUnitsOf(&font, x, y);
        return static_cast<LONG>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
    }();
    return units;
}

int GetModalDepth() {
    auto& stack = ModalStack();
    stack.erase(std::remove_if(stack.begin(), stack.end(), [](HWND window) { return !IsWindow(window); }),
                stack.end());
    return static_cast<int>(stack.size()) + g_windowlessModal;
}

CWnd* GetActiveModalWindow() {
    GetModalDepth();
    return ModalStack().empty() ? nullptr : CWnd::FromHandle(ModalStack().back());
}

namespace {

// The holds of long jobs lifted by the modal loops running now, innermost last.
std::vector<int> g_suspendedHolds;

} // namespace

void EnterModalState(CWnd* window) {
    const int held = SuspendHoldingWindowWork();
    g_suspendedHolds.push_back(held);
    // The job's wait cursor does not stand over a box that waits for the user.
    if (held > 0 && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    if (!window)
        ++g_windowlessModal;
    else if (window->GetSafeHwnd())
        ModalStack().push_back(window->GetSafeHwnd());
}

void LeaveModalState(CWnd* window) {
    if (!g_suspendedHolds.empty()) {
        const int held = g_suspendedHolds.back();
        g_suspendedHolds.pop_back();
        if (held > 0 && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
        ResumeHoldingWindowWork(held);
    }
    if (!window) {
        g_windowlessModal = std::max(g_windowlessModal - 1, 0);
        return;
    }
    auto& stack = ModalStack();
    const HWND handle = window->GetSafeHwnd();
    auto found = std::find(stack.rbegin(), stack.rend(), handle);
    if (found != stack.rend())
        stack.erase(std::next(found).base());
}

// --- CDialog -------------------------------------------------------------------------------------

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parentWindow(parent) {}

CDialog::~CDialog() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_templateId = templateId;
    const SDialogTemplate* found = FindDialogTemplate(templateId);
    return found ? CreateIndirect(found, parent) : FALSE;
}

BOOL CDialog::CreateIndirect(const SDialogTemplate* dialogTemplate, CWnd* parent) {
    if (!dialogTemplate || GetSafeHwnd())
        return FALSE;
    m_modal = false;
    m_ended = false;
    if (!parent && !(dialogTemplate->style & WS_CHILD))
        parent = AfxGetMainWnd();
    m_parentWindow = parent;
    if (!CreateFromTemplate(dialogTemplate, parent))
        return FALSE;
    if ((dialogTemplate->style & WS_VISIBLE) && GetSafeHwnd())
        ShowWindow(SW_SHOW);
    return GetSafeHwnd() != nullptr;
}

BOOL CDialog::InitModalIndirect(const SDialogTemplate* dialogTemplate, CWnd* parent) {
    if (!dialogTemplate)
        return FALSE;
    m_template = dialogTemplate;
    m_templateId = dialogTemplate->id;
    if (parent)
        m_parentWindow = parent;
    return TRUE;
}

void CDialog::MapDialogRect(LPRECT rect) const {
    MapDialogUnits(rect, m_baseX, m_baseY);
}

BOOL CDialog::CreateFromTemplate(const SDialogTemplate* dialogTemplate, CWnd* parent) {
    m_template = dialogTemplate;
    m_defaultId = IDOK;
    MakeTemplateFont(dialogTemplate, m_font, m_baseX, m_baseY);

    CRect rect(dialogTemplate->x, dialogTemplate->y, dialogTemplate->x + dialogTemplate->cx,
               dialogTemplate->y + dialogTemplate->cy);
    MapDialogRect(&rect);
    DWORD style = dialogTemplate->style & ~WS_VISIBLE;
    const bool child = (style & WS_CHILD) != 0;
    if (!child) {
        if (!(style & (WS_POPUP | WS_CAPTION)))
            style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
        // Placed relative to the owner, or centred on it (or on the screen).
        CRect area;
        CWnd* owner = parent ? parent->GetTopLevelParent() : nullptr;
        if (owner && owner->GetSafeHwnd()) {
            owner->GetWindowRect(&area);
        } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect available = screen->availableGeometry();
            area = CRect(available.left(), available.top(), available.right() + 1, available.bottom() + 1);
        }
        if ((style & DS_CENTER) || (dialogTemplate->x == 0 && dialogTemplate->y == 0)) {
            const int width = rect.Width(), height = rect.Height();
            rect.left = area.left + (area.Width() - width) / 2;
            rect.top = area.top + (area.Height() - height) / 2;
            rect.right = rect.left + width;
            rect.bottom = rect.top + height;
        } else {
            rect.OffsetRect(area.left, area.top);
        }
    }
    if (!CreateEx(dialogTemplate->exStyle, DialogWindowClass(), dialogTemplate->caption, style, rect, parent,
                  0))
        return FALSE;
    const HWND self = m_hWnd;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.m_hObject), FALSE);
    CWnd* firstTabStop = CreateTemplateControls(this, dialogTemplate, m_font, m_baseX, m_baseY, &m_defaultId);
    if (!IsWindow(self))
        return FALSE;
    const HWND focus = firstTabStop ? firstTabStop->GetSafeHwnd() : nullptr;
    if (SendMessage(WM_INITDIALOG, reinterpret_cast<WPARAM>(focus), 0) && IsWindow(self)) {
        if (CWnd* target = CWnd::FromHandle(focus))
            GotoDlgCtrl(target);
    }
    return IsWindow(self);
}

INT_PTR CDialog::DoModal() {
    const SDialogTemplate* dialogTemplate = m_template ? m_template : FindDialogTemplate(m_templateId);
    if (!dialogTemplate || GetSafeHwnd())
        return -1;
    CWnd* owner = m_parentWindow ? m_parentWindow->GetTopLevelParent() : AfxGetMainWnd();
    m_modal = true;
    m_ended = false;
    m_result = -1;
    if (!CreateFromTemplate(dialogTemplate, owner)) {
        m_modal = false;
        return -1;
    }
    const HWND self = m_hWnd;
    if (!m_ended && IsWindow(self)) {
        QWidget* widget = GetWidget();
        widget->setWindowModality(Qt::ApplicationModal);
        ShowWindow(SW_SHOW);
        widget->raise();
        widget->activateWindow();
        // Platforms without a window manager activate at once.
        if (UsesEventPointerPosition())
            QApplication::setActiveWindow(widget);
        EnterModalState(this);
        QEventLoop loop;
        m_loop = &loop;
        loop.exec(QEventLoop::DialogExec);
        m_loop = nullptr;
        LeaveModalState(this);
    }
    if (IsWindow(self))
        DestroyWindow();
    m_modal = false;
    if (owner && IsWindow(owner->GetSafeHwnd()) && owner->GetWidget())
        owner->GetWidget()->activateWindow();
    return m_result;
}

void CDialog::EndDialog(int result) {
    m_result = result;
    m_ended = true;
    if (m_loop) {
        if (GetWidget())
            GetWidget()->hide();
        m_loop->exit(result);
    } else if (!m_modal && GetSafeHwnd()) {
        ShowWindow(SW_HIDE);
    }
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL save) {
    CDataExchange exchange(this, save);
    try {
        DoDataExchange(&exchange);
    } catch (const SExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

void CDialog::GotoDlgCtrl(CWnd* control) {
    if (!control || !control->GetSafeHwnd())
        return;
    control->SetFocus();
    if (auto* edit = dynamic_cast<CEdit*>(control))
        edit->SetSel(0, -1);
}

namespace {

// The next or previous control that takes the focus, round the dialog.
CWnd* NeighbourControl(const CWnd* dialog, bool forward) {
    std::vector<CWnd*> stops;
    for (CWnd* child = dialog->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        if ((child->GetStyle() & WS_TABSTOP) && child->IsWindowVisible() && child->IsWindowEnabled())
            stops.push_back(child);
    }
    if (stops.empty())
        return nullptr;
    CWnd* focus = CWnd::GetFocus();
    while (focus && focus->GetParent() != dialog && (focus->GetStyle() & WS_CHILD))
        focus = focus->GetParent();
    auto at = std::find(stops.begin(), stops.end(), focus);
    if (at == stops.end())
        return forward ? stops.front() : stops.back();
    const size_t index = static_cast<size_t>(at - stops.begin());
    return stops[forward ? (index + 1) % stops.size() : (index + stops.size() - 1) % stops.size()];
}

} // namespace

void CDialog::NextDlgCtrl() const {
    if (CWnd* next = NeighbourControl(this, true))
        const_cast<CDialog*>(this)->GotoDlgCtrl(next);
}

void CDialog::PrevDlgCtrl() const {
    if (CWnd* previous = NeighbourControl(this, false))
        const_cast<CDialog*>(this)->GotoDlgCtrl(previous);
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case DM_GETDEFID:
        return static_cast<LRESULT>(GetDefID());
    case DM_SETDEFID:
        SetDefID(static_cast<UINT>(wParam));
        return TRUE;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

BOOL CDialog::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    if (code == CN_COMMAND && (id == static_cast<UINT>(IDOK) || id == static_cast<UINT>(IDCANCEL))) {
        if (handlerInfo)
            return TRUE;
        if (id == static_cast<UINT>(IDOK))
            OnOK();
        else
            OnCancel();
        return TRUE;
    }
    return CWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

void CDialog::OnClose() {
    CWnd* cancel = GetDlgItem(IDCANCEL);
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, static_cast<int>(BN_CLICKED)),
                reinterpret_cast<LPARAM>(cancel ? cancel->GetSafeHwnd() : nullptr));
}

BOOL CDialog::PreTranslateMessage(MSG* message) {
    if (!message || message->message != WM_KEYDOWN || (GetStyle() & WS_CHILD))
        return CWnd::PreTranslateMessage(message);
    CWnd* focus = CWnd::GetFocus();
    if (focus && focus != this && !IsChild(focus))
        return FALSE;
    if (message->wParam == VK_RETURN) {
        if (WantsAllKeys(focus))
            return FALSE;
        if (auto* edit = dynamic_cast<CEdit*>(focus);
            edit && (edit->GetStyle() & ES_MULTILINE) && (edit->GetStyle() & ES_WANTRETURN))
            return FALSE;
        // Enter on a push button presses it; anywhere else the default button.
        if (auto* button = dynamic_cast<CButton*>(focus)) {
            const DWORD type = button->GetStyle() & BS_TYPEMASK;
            if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW) {
                SendMessage(WM_COMMAND, MAKEWPARAM(button->GetDlgCtrlID(), static_cast<int>(BN_CLICKED)),
                            reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
                return TRUE;
            }
        }
        const int id = static_cast<int>(m_defaultId);
        CWnd* button = GetDlgItem(id);
        if (button && !button->IsWindowEnabled())
            return TRUE;
        SendMessage(WM_COMMAND, MAKEWPARAM(id, static_cast<int>(BN_CLICKED)),
                    reinterpret_cast<LPARAM>(button ? button->GetSafeHwnd() : nullptr));
        return TRUE;
    }
    if (message->wParam == VK_ESCAPE) {
        if (WantsAllKeys(focus))
            return FALSE;
        CWnd* button = GetDlgItem(IDCANCEL);
        if (button && !button->IsWindowEnabled())
            return TRUE;
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, static_cast<int>(BN_CLICKED)),
                    reinterpret_cast<LPARAM>(button ? button->GetSafeHwnd() : nullptr));
        return TRUE;
    }
    return FALSE;
}

// --- Data exchange -------------------------------------------------------------------------------

CWnd* CDataExchange::PrepareCtrl(int id) {
    CWnd* control = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
    m_idLastControl = id;
    m_bEditLastControl = false;
    if (!control)
        Fail();
    return control;
}

CWnd* CDataExchange::PrepareEditCtrl(int id) {
    CWnd* control = PrepareCtrl(id);
    m_bEditLastControl = true;
    return control;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_pDlgWnd && m_idLastControl) {
        if (CWnd* control = m_pDlgWnd->GetDlgItem(m_idLastControl)) {
            control->SetFocus();
            if (auto* edit = dynamic_cast<CEdit*>(control); edit && m_bEditLastControl)
                edit->SetSel(0, -1);
        }
    }
    throw SExchangeFailure{};
}

namespace {

CString TrimmedText(CWnd* control) {
    CString text;
    control->GetWindowText(text);
    text.Trim(" \t");
    return text;
}

// A whole text as a number in [minimum, maximum]; false for anything else.
bool ParseWholeInteger(const CString& text, long long minimum, long long maximum, long long& value) {
    if (text.IsEmpty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.GetString(), &end, 10);
    if (end == text.GetString() || *end != 0 || errno == ERANGE || parsed < minimum || parsed > maximum)
        return false;
    value = parsed;
    return true;
}

template <class T>
void ExchangeInteger(CDataExchange* exchange, int id, T& value, long long minimum, long long maximum,
                     bool isSigned) {
    CWnd* control = exchange->PrepareEditCtrl(id);
    if (exchange->m_bSaveAndValidate) {
        long long parsed = 0;
        if (!ParseWholeInteger(TrimmedText(control), minimum, maximum, parsed)) {
            AfxMessageBox(kEnterInteger, MB_ICONEXCLAMATION);
            exchange->Fail();
        }
        value = static_cast<T>(parsed);
    } else {
        control->SetWindowText(isSigned ? FormatText("%lld", static_cast<long long>(value))
                                        : FormatText("%llu", static_cast<unsigned long long>(value)));
    }
}

template <class T> void ExchangeReal(CDataExchange* exchange, int id, T& value, int digits) {
    CWnd* control = exchange->PrepareEditCtrl(id);
    if (exchange->m_bSaveAndValidate) {
        const CString text = TrimmedText(control);
        char* end = nullptr;
        errno = 0;
        const double parsed = std::strtod(text.GetString(), &end);
        if (text.IsEmpty() || end == text.GetString() || *end != 0 || errno == ERANGE) {
            AfxMessageBox(kEnterNumber, MB_ICONEXCLAMATION);
            exchange->Fail();
        }
        value = static_cast<T>(parsed);
    } else {
        control->SetWindowText(FormatText("%.*g", digits, static_cast<double>(value)));
    }
}

// The radio buttons of the group that starts with the control first.
std::vector<CWnd*> RadioGroup(CWnd* first) {
    std::vector<CWnd*> group;
    for (CWnd* control = first; control; control = control->GetWindow(GW_HWNDNEXT)) {
        if (control != first && (control->GetStyle() & WS_GROUP))
            break;
        if (IsRadio(control))
            group.push_back(control);
    }
    return group;
}

} // namespace

void DDX_Control(CDataExchange* exchange, int id, CWnd& control) {
    if (control.GetSafeHwnd())
        return;
    exchange->PrepareCtrl(id);
    if (!control.SubclassDlgItem(static_cast<UINT>(id), exchange->m_pDlgWnd))
        exchange->Fail();
}

void DDX_Text(CDataExchange* exchange, int id, CString& value) {
    CWnd* control = exchange->PrepareEditCtrl(id);
    if (exchange->m_bSaveAndValidate)
        control->GetWindowText(value);
    else
        control->SetWindowText(value);
}

void DDX_Text(CDataExchange* exchange, int id, int& value) {
    ExchangeInteger(exchange, id, value, -2147483647LL - 1, 2147483647LL, true);
}

void DDX_Text(CDataExchange* exchange, int id, UINT& value) {
    ExchangeInteger(exchange, id, value, 0, 4294967295LL, false);
}

void DDX_Text(CDataExchange* exchange, int id, short& value) {
    ExchangeInteger(exchange, id, value, -32768, 32767, true);
}

void DDX_Text(CDataExchange* exchange, int id, BYTE& value) {
    ExchangeInteger(exchange, id, value, 0, 255, false);
}

void DDX_Text(CDataExchange* exchange, int id, long& value) {
    ExchangeInteger(exchange, id, value, -2147483647LL - 1, 2147483647LL, true);
}

void DDX_Text(CDataExchange* exchange, int id, double& value) {
    ExchangeReal(exchange, id, value, DBL_DIG);
}

void DDX_Text(CDataExchange* exchange, int id, float& value) {
    ExchangeReal(exchange, id, value, FLT_DIG);
}

void DDX_Check(CDataExchange* exchange, int id, int& value) {
    CWnd* control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        value = static_cast<int>(control->SendMessage(BM_GETCHECK));
    else
        control->SendMessage(BM_SETCHECK, static_cast<WPARAM>(value));
}

void DDX_Radio(CDataExchange* exchange, int firstId, int& value) {
    CWnd* first = exchange->PrepareCtrl(firstId);
    const std::vector<CWnd*> group = RadioGroup(first);
    if (exchange->m_bSaveAndValidate) {
        value = -1;
        for (size_t i = 0; i < group.size(); ++i) {
            if (group[i]->SendMessage(BM_GETCHECK) == BST_CHECKED) {
                value = static_cast<int>(i);
                break;
            }
        }
    } else {
        for (size_t i = 0; i < group.size(); ++i)
            group[i]->SendMessage(BM_SETCHECK, static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED);
    }
}

void DDX_CBIndex(CDataExchange* exchange, int id, int& index) {
    CWnd* control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate) {
        index = static_cast<int>(control->SendMessage(CB_GETCURSEL));
        return;
    }
    // An index outside the list (one read back from a file) shows, and becomes, the first item.
    const int count = static_cast<int>(control->SendMessage(CB_GETCOUNT));
    if (count > 0 && (index < 0 || index >= count))
        index = 0;
    control->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
}

void DDX_CBString(CDataExchange* exchange, int id, CString& value) {
    CWnd* control = exchange->PrepareCtrl(id);
    const bool list = (control->GetStyle() & 3) == CBS_DROPDOWNLIST;
    if (exchange->m_bSaveAndValidate) {
        if (list) {
            auto* combo = dynamic_cast<CComboBox*>(control);
            const int index = combo ? combo->GetCurSel() : CB_ERR;
            if (index == CB_ERR)
                value.Empty();
            else
                combo->GetLBText(index, value);
        } else {
            control->GetWindowText(value);
        }
    } else if (control->SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR &&
               !list) {
        control->SetWindowText(value);
    }
}

void DDX_CBStringExact(CDataExchange* exchange, int id, CString& value) {
    CWnd* control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate) {
        DDX_CBString(exchange, id, value);
        return;
    }
    const LRESULT index = control->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(value.GetString()));
    if (index != CB_ERR)
        control->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
    else if ((control->GetStyle() & 3) != CBS_DROPDOWNLIST)
        control->SetWindowText(value);
}

void DDX_LBIndex(CDataExchange* exchange, int id, int& index) {
    CWnd* control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        index = static_cast<int>(control->SendMessage(LB_GETCURSEL));
    else
        control->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index));
}

void DDX_LBString(CDataExchange* exchange, int id, CString& value) {
    CWnd* control = exchange->PrepareCtrl(id);
    auto* list = dynamic_cast<CListBox*>(control);
    if (exchange->m_bSaveAndValidate) {
        const int index = list ? list->GetCurSel() : LB_ERR;
        if (index == LB_ERR)
            value.Empty();
        else
            list->GetText(index, value);
    } else if (list) {
        list->SelectString(-1, value);
    }
}

void DDV_MaxChars(CDataExchange* exchange, const CString& value, int count) {
    if (exchange->m_bSaveAndValidate) {
        if (value.GetLength() > count) {
            AfxMessageBox(FormatText(kMaxChars, count), MB_ICONEXCLAMATION);
            exchange->Fail();
        }
    } else if (exchange->m_idLastControl && exchange->m_bEditLastControl) {
        if (CWnd* control = exchange->m_pDlgWnd->GetDlgItem(exchange->m_idLastControl))
            control->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(count));
    }
}

void DDV_MinMaxInt(CDataExchange* exchange, int value, int minimum, int maximum) {
    if (exchange->m_bSaveAndValidate && (value < minimum || value > maximum)) {
        AfxMessageBox(FormatText(kIntegerRange, minimum, maximum), MB_ICONEXCLAMATION);
        exchange->Fail();
    }
}

void DDV_MinMaxUInt(CDataExchange* exchange, UINT value, UINT minimum, UINT maximum) {
    if (exchange->m_bSaveAndValidate && (value < minimum || value > maximum)) {
        AfxMessageBox(FormatText(kUnsignedRange, minimum, maximum), MB_ICONEXCLAMATION);
        exchange->Fail();
    }
}

void DDV_MinMaxByte(CDataExchange* exchange, BYTE value, BYTE minimum, BYTE maximum) {
    DDV_MinMaxUInt(exchange, value, minimum, maximum);
}

void DDV_MinMaxDouble(CDataExchange* exchange, double value, double minimum, double maximum) {
    if (exchange->m_bSaveAndValidate && (value < minimum || value > maximum)) {
        AfxMessageBox(FormatText(kNumberRange, minimum, maximum), MB_ICONEXCLAMATION);
        exchange->Fail();
    }
}
