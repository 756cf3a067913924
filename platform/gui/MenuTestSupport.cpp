#include "platform/gui/MenuTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "platform/gui/ControlWidget.h"
#include "platform/gui/Menu.h"

bool GetShownMenuItemPicture(HMENU menu, UINT id, bool disabled, int cx, int cy,
                             std::vector<uint32_t>* pixels) {
    QMenu* qtMenu = IsMenu(menu) ? QtMenuOf(menu) : nullptr;
    if (!qtMenu)
        return false;
    for (QAction* action : qtMenu->actions()) {
        if (action->isSeparator() || action->menu() || action->data().toUInt() != id)
            continue;
        if (action->icon().isNull())
            return false;
        if (pixels) {
            const QImage image = action->icon()
                                     .pixmap(QSize(cx, cy), disabled ? QIcon::Disabled : QIcon::Normal)
                                     .toImage()
                                     .convertToFormat(QImage::Format_ARGB32)
                                     .scaled(cx, cy);
            pixels->clear();
            for (int y = 0; y < cy; ++y)
                for (int x = 0; x < cx; ++x)
                    pixels->push_back(image.pixel(x, y));
        }
        return true;
    }
    return false;
}

bool GetShownMenuItemAt(HMENU menu, int position, CString* text, bool* subMenu, bool* enabled) {
    QMenu* qtMenu = IsMenu(menu) ? QtMenuOf(menu) : nullptr;
    if (!qtMenu || position < 0 || position >= qtMenu->actions().size())
        return false;
    QAction* action = qtMenu->actions().at(position);
    if (text)
        *text = FromQString(action->text());
    if (subMenu)
        *subMenu = action->menu() != nullptr;
    if (enabled)
        *enabled = action->isEnabled();
    return true;
}

bool ChooseShownMenuItem(HMENU menu, UINT id) {
    QMenu* qtMenu = IsMenu(menu) ? QtMenuOf(menu) : nullptr;
    if (!qtMenu)
        return false;
    qtMenu->popup(QPoint(0, 0));
    QAction* chosen = nullptr;
    for (QAction* action : qtMenu->actions()) {
        if (!action->isSeparator() && !action->menu() && action->data().toUInt() == id && action->isEnabled())
            chosen = action;
    }
    if (chosen)
        chosen->trigger();
    qtMenu->hide();
    return chosen != nullptr;
}

CString GetOpenMenuBarMenuTitle() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return CString();
    QString title = menu->title();
    title.remove(QLatin1Char('&'));
    return FromQString(title);
}

bool PressKeyInOpenMenu(char letter) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    const QString text(QChar::fromLatin1(letter));
    const int key = Qt::Key_A + (QChar::fromLatin1(letter).toLower().unicode() - 'a');
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(menu, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(menu, &release);
    return true;
}
