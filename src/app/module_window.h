#pragma once

#include "data/screen_layouts.h"

#include <QMdiSubWindow>

class QMdiArea;

namespace tovra {

/// The window of a module screen in the main window's work area, at its top left corner.
/// It lets the screen grow (its layout's size is the least it gets), keeps lists' entries
/// whole and orders its keys; it opens as big as the area where the screen has lists or
/// grids to fill it, else at the screen's own size, and follows the area as the main window
/// is resized. The size the user gives the window and the widths they give grid columns are
/// kept for the logged-in user and come back the next time the screen opens.
class ModuleWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    /// Takes `screen` (named by its objectName) into a new window of `area`, sized; the caller
    /// shows it.
    ModuleWindow(QWidget* screen, QMdiArea* area);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Sizes the window for the room of the work area: the wanted size, within the room,
    /// and never below what the screen needs.
    void fitRoom();
    /// The screen's least size with the window's frame around it.
    QSize leastSize() const;
    void restoreLayout();
    void saveLayout();

    QMdiArea* area_;
    QSize wanted_;  ///< a dimension of QWIDGETSIZE_MAX follows the room
    bool userSized_ = false;
    bool sizing_ = false;         ///< the window is sizing itself
    bool draggingFrame_ = false;  ///< a mouse button is down on the frame
    ScreenLayout restored_;       ///< what was stored when the screen opened
};

}  // namespace tovra
