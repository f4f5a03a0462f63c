/*
 * Wraps a module screen in a work-area window that sizes itself from a wanted size, the area's
 * room and the screen's least size. wanted_ starts at the screen's size hint, or at "follow the
 * room" for screens that take room. A size the user stored earlier replaces it, and only drags of
 * the frame change it afterwards. The area's viewport resizes and the screen's layout requests are
 * caught by an event filter and call fitRoom. On an accepted close, the size and the grid column
 * widths are saved for the user when they differ from what was loaded.
 */
#include "app/module_window.h"

#include "app/globals.h"
#include "data/screen_layouts.h"
#include "ui/list_grid.h"
#include "ui/screen_fit.h"
#include "ui/screen_keys.h"
#include "ui/show_error.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMdiArea>
#include <QScrollBar>

namespace tovra {
namespace {

// Stands for a dimension that follows the room; fitRoom's boundedTo cuts it down to the viewport.
constexpr int kFollowsRoom = QWIDGETSIZE_MAX;

/// A dimension that reaches the room follows it.
int Wanted(int size, int room)
{
    return size >= room ? kFollowsRoom : size;
}

}  // namespace

ModuleWindow::ModuleWindow(QWidget* screen, QMdiArea* area) : area_(area)
{
    // The setup calls run before setWidget, and move(0, 0) comes after addSubWindow, where the
    // area gives the window its place.
    setAttribute(Qt::WA_DeleteOnClose);
    LetScreenGrow(screen);
    KeepEntriesWhole(screen);
    SetReadingTabOrder(screen);
    PressDefaultOnEnter(screen);
    setWidget(screen);
    area->addSubWindow(this);
    move(0, 0);
    // The stored size is read after this default, so it replaces the default.
    wanted_ = ScreenTakesRoom(screen) ? QSize(kFollowsRoom, kFollowsRoom) : sizeHint();
    restoreLayout();
    area->viewport()->installEventFilter(this);
    screen->installEventFilter(this);
    fitRoom();
}

// Clamps the wanted size to the viewport, then raises it to the least size. For example, with
// wanted 900x700, room 800x500 and least 600x550, the window becomes 800x550 and the area scrolls.
// sizing_ keeps resizeEvent from taking this for the user sizing the window.
void ModuleWindow::fitRoom()
{
    if (isMaximized() || isMinimized())
        return;
    const QSize room = area_->viewport()->size();
    sizing_ = true;
    resize(wanted_.boundedTo(room).expandedTo(leastSize()));
    sizing_ = false;
}

QSize ModuleWindow::leastSize() const
{
    // contentsMargins of the subwindow are its frame and title bar, added to the larger of the
    // screen's minimumSizeHint and minimumSize.
    const QMargins frame = contentsMargins();
    return widget()->minimumSizeHint().expandedTo(widget()->minimumSize()) +
           QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

void ModuleWindow::restoreLayout()
{
    // restored_ keeps what was loaded, so saveLayout can skip writing when nothing changed.
    Guarded([this] {
        const ScreenLayout layout = LoadScreenLayout(Session.CurrentUserLogin, widget()->objectName());
        if (layout.size.isValid()) {
            wanted_ = layout.size;
            userSized_ = true;
        }
        // Stored widths are matched to grids by objectName; grids without stored widths keep their
        // own.
        for (ListGrid* grid : widget()->findChildren<ListGrid*>()) {
            const auto widths = layout.columnWidths.constFind(grid->objectName());
            if (widths != layout.columnWidths.constEnd())
                grid->setUserColumnWidths(*widths);
        }
        restored_ = layout;
    });
}

// The size is stored only after the user has sized the window. Grids without a name or without
// user widths are left out, so they cannot be matched on restore.
void ModuleWindow::saveLayout()
{
    ScreenLayout layout;
    if (userSized_)
        layout.size = wanted_;
    for (const ListGrid* grid : widget()->findChildren<ListGrid*>()) {
        if (!grid->objectName().isEmpty() && !grid->userColumnWidths().isEmpty())
            layout.columnWidths.insert(grid->objectName(), grid->userColumnWidths());
    }
    if (layout == restored_)
        return;
    Guarded([&] { SaveScreenLayout(Session.CurrentUserLogin, widget()->objectName(), layout); });
}

void ModuleWindow::resizeEvent(QResizeEvent* event)
{
    QMdiSubWindow::resizeEvent(event);
    // Only a drag of the frame is the user sizing the window: the area's own resizes and
    // the screen's layout asking for more are not.
    if (sizing_ || !draggingFrame_ || isMaximized() || isMinimized())
        return;
    const QSize room = area_->viewport()->size();
    wanted_ = QSize(Wanted(width(), room.width()), Wanted(height(), room.height()));
    userSized_ = true;
}

void ModuleWindow::showEvent(QShowEvent* event)
{
    QMdiSubWindow::showEvent(event);
    // Shown, the screen's controls have their style and its layout its final needs.
    fitRoom();
}

// The flag is set before the base class handles the press, so the resizes of a frame drag that
// follow count as the user's.
void ModuleWindow::mousePressEvent(QMouseEvent* event)
{
    draggingFrame_ = true;
    QMdiSubWindow::mousePressEvent(event);
}

void ModuleWindow::mouseReleaseEvent(QMouseEvent* event)
{
    QMdiSubWindow::mouseReleaseEvent(event);
    draggingFrame_ = false;
}

void ModuleWindow::closeEvent(QCloseEvent* event)
{
    QMdiSubWindow::closeEvent(event);
    // A refused close, or a window that no longer holds its screen, stores nothing.
    if (event->isAccepted() && widget())
        saveLayout();
}

bool ModuleWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == area_->viewport() && event->type() == QEvent::Resize) {
        fitRoom();
    } else if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        // The screen may need more room now (a list got a longer entry): once its layout
        // has worked that out.
        QMetaObject::invokeMethod(this, &ModuleWindow::fitRoom, Qt::QueuedConnection);
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

}  // namespace tovra
