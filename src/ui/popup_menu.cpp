#include "ui/popup_menu.h"

#include "ui/platform.h"

#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

namespace tovra {
namespace {

QPointer<QMenu>& CurrentMenu()
{
    static QPointer<QMenu> menu;
    return menu;
}

/// Opens the menu on right presses that reach the screen itself: presses on its background
/// and on the frames and labels that pass presses on to their parent.
class RightPressWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            ShowPopupMenu(static_cast<QWidget*>(watched));
            return true;
        }
        return false;
    }
};

}  // namespace

void ShowPopupMenu(QWidget* /*screen: the menu opens at the pointer, over any screen*/)
{
    if (QMenu* menu = CurrentMenu())
        platform().popupMenu(*menu, QCursor::pos());
}

void InstallPopupMenu(QWidget* screen)
{
    screen->installEventFilter(new RightPressWatcher(screen));
}

void SetPopupMenu(QMenu* menu)
{
    CurrentMenu() = menu;
}

}  // namespace tovra
