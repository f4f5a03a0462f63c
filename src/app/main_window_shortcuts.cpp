/*
 * Gives the main window's menu shortcuts precedence over focused text boxes, and moves the close
 * shortcut of module sub-windows. An application-wide event filter answers ShortcutOverride events
 * for widgets inside the main window: it claims a key only when an enabled item of a menu-bar menu
 * uses it, and it leaves Ctrl+A to text boxes.
 */
#include "app/main_window_shortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tovra {
namespace {

const QKeySequence kSelectAll(Qt::CTRL | Qt::Key_A);
const QKeySequence kCloseWindow(Qt::CTRL | Qt::Key_W);

bool IsTextBox(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget);
}

bool IsMenuShortcut(const QMenuBar* menuBar, const QKeySequence& pressed)
{
    for (const QAction* menu : menuBar->actions()) {
        if (!menu->menu())
            continue;
        // Only the items directly inside each menu-bar menu are compared; items of deeper
        // sub-menus are not searched.
        for (const QAction* item : menu->menu()->actions()) {
            if (item->isEnabled() && item->shortcut() == pressed)
                return true;
        }
    }
    return false;
}

/// Sees the "do you want this key?" event before the focused control: for a menu shortcut
/// it keeps the control from answering yes, so the shortcut runs.
class MenuShortcutPrecedence : public QObject {
public:
    explicit MenuShortcutPrecedence(QMainWindow* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto* control = qobject_cast<QWidget*>(watched);
        if (!control || control->window() != window_)
            return false;
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        // Ctrl+A stays select-all inside text boxes even though the About item uses Ctrl+A.
        if (pressed == kSelectAll && IsTextBox(control))
            return false;
        // Returning true keeps the override event from the control, so the control never claims
        // the key and Qt runs the matching menu shortcut.
        return IsMenuShortcut(window_->menuBar(), pressed);
    }

private:
    QMainWindow* window_;
};

}  // namespace

void GiveMenuShortcutsPrecedence(QMainWindow* window)
{
    // The filter's parent is the window, so it is destroyed with the window and leaves the
    // application's filters then.
    qApp->installEventFilter(new MenuShortcutPrecedence(window));
}

void CloseWithCtrlF4Only(QMdiSubWindow* window)
{
    QList<QAction*> actions = window->actions();
    if (window->systemMenu())
        actions += window->systemMenu()->actions();
    for (QAction* action : actions) {
        // setShortcut replaces every shortcut of the action, so any action bound to Ctrl+W ends
        // with Ctrl+F4 alone and Ctrl+W reaches the Access Rights menu item.
        if (action->shortcuts().contains(kCloseWindow))
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    }
}

}  // namespace tovra
