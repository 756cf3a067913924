#include "platform/gui/QtMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "platform/gui/ControlWidget.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/WinApp.h"

namespace {

IMessageBoxSink* g_previousSink = nullptr;
QPointer<QMessageBox> g_openBox;

struct SButton {
    int id;
    QMessageBox::StandardButton button;
};

std::vector<SButton> ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{IDOK, QMessageBox::Ok}, {IDCANCEL, QMessageBox::Cancel}};
    case MB_ABORTRETRYIGNORE:
        return {
            {IDABORT, QMessageBox::Abort}, {IDRETRY, QMessageBox::Retry}, {IDIGNORE, QMessageBox::Ignore}};
    case MB_YESNOCANCEL:
        return {{IDYES, QMessageBox::Yes}, {IDNO, QMessageBox::No}, {IDCANCEL, QMessageBox::Cancel}};
    case MB_YESNO:
        return {{IDYES, QMessageBox::Yes}, {IDNO, QMessageBox::No}};
    case MB_RETRYCANCEL:
        return {{IDRETRY, QMessageBox::Retry}, {IDCANCEL, QMessageBox::Cancel}};
    default:
        return {{IDOK, QMessageBox::Ok}};
    }
}

QMessageBox::Icon IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QWidget* Shown(QWidget* widget) {
    return widget && widget->isVisible() ? widget : nullptr;
}

QWidget* BoxParent(HWND owner) {
    if (CWnd* window = CWnd::FromHandle(owner); window && window->GetWidget())
        return window->GetWidget()->window();
    if (QWidget* modal = Shown(QApplication::activeModalWidget()))
        return modal;
    // A box of an owned window of ours (a modeless tool window) belongs to it, so that the
    // window, not the main window, comes back above when the box closes.
    if (QWidget* active = Shown(QApplication::activeWindow())) {
        CWnd* window = CWnd::FromWidget(active);
        if (window && window->GetWidget() && window->GetWidget()->window() == active && window->GetOwner())
            return active;
    }
    if (CWnd* main = AfxGetMainWnd(); main && main->GetWidget())
        return main->GetWidget();
    return Shown(QApplication::activeWindow());
}

} // namespace

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return DefaultButtonOf(type);
    const std::vector<SButton> buttons = ButtonsOf(type);
    // On the heap and watched: the parent may go while the box is open, and take the box along.
    QPointer<QMessageBox> box =
        new QMessageBox(IconOf(type), ToQString(caption ? caption : AfxGetAppName()),
                        ToQString(text ? text : ""), QMessageBox::NoButton, BoxParent(owner));
    box->setTextFormat(Qt::PlainText);
    for (const SButton& button : buttons)
        box->addButton(button.button);
    const size_t defaultIndex = std::min<size_t>(((type & MB_DEFMASK) >> 8), buttons.size() - 1);
    box->setDefaultButton(buttons[defaultIndex].button);
    // Escape: Cancel when the box has it, else the only button; Yes/No and Abort/Retry/Ignore
    // boxes must be answered.
    for (const SButton& button : buttons) {
        if (button.id == IDCANCEL)
            box->setEscapeButton(button.button);
    }
    if (buttons.size() == 1)
        box->setEscapeButton(buttons[0].button);
    g_openBox = box;
    EnterModalState(nullptr);
    box->exec();
    LeaveModalState(nullptr);
    g_openBox = nullptr;
    int answer = 0;
    if (box) {
        QAbstractButton* clicked = box->clickedButton();
        for (const SButton& button : buttons) {
            if (clicked && box->button(button.button) == clicked)
                answer = button.id;
        }
        delete box;
    }
    if (answer)
        return answer;
    // Closed without a choice: what Escape would choose.
    for (const SButton& button : buttons) {
        if (button.id == IDCANCEL)
            return IDCANCEL;
    }
    return buttons.size() == 1 ? buttons[0].id : DefaultButtonOf(type);
}

int CQtMessageBoxSink::ShowMessageBox(const CString& text, UINT type) {
    return ::MessageBox(nullptr, text, nullptr, type);
}

void InstallGuiMessageBoxSink(CQtMessageBoxSink* sink) {
    if (sink) {
        g_previousSink = GetMessageBoxSink();
        SetMessageBoxSink(sink);
    } else {
        SetMessageBoxSink(g_previousSink);
        g_previousSink = nullptr;
    }
}

bool IsMessageBoxOpen() {
    return !g_openBox.isNull();
}

CString GetOpenMessageBoxText() {
    return g_openBox ? FromQString(g_openBox->text()) : CString();
}

CWnd* GetOpenMessageBoxParent() {
    return g_openBox && g_openBox->parentWidget() ? CWnd::FromWidget(g_openBox->parentWidget()) : nullptr;
}

bool AnswerMessageBox(int button) {
    if (!g_openBox)
        return false;
    static const SButton kAll[] = {{IDOK, QMessageBox::Ok},         {IDCANCEL, QMessageBox::Cancel},
                                   {IDABORT, QMessageBox::Abort},   {IDRETRY, QMessageBox::Retry},
                                   {IDIGNORE, QMessageBox::Ignore}, {IDYES, QMessageBox::Yes},
                                   {IDNO, QMessageBox::No}};
    for (const SButton& candidate : kAll) {
        if (candidate.id != button)
            continue;
        if (QAbstractButton* widget = g_openBox->button(candidate.button)) {
            widget->click();
            return true;
        }
    }
    return false;
}
