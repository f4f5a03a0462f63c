#pragma once

#include <QString>

class QMenu;
class QWidget;

namespace tovra {

/// The Refresh key of the right-click menu: the key of the module screen last opened from
/// it; cleared when a user logs in.
inline QString PopupScreenKey;

/// Shows the right-click menu of the main window at the mouse pointer, for a right press on
/// `screen`. Does nothing while no main window has set the menu.
void ShowPopupMenu(QWidget* screen);

/// Makes a right press on the screen's background, frames or labels open the right-click
/// menu. Entry boxes, lists and buttons keep their own handling of the press.
void InstallPopupMenu(QWidget* screen);

/// The menu that ShowPopupMenu shows (set by the main window when it loads; the pointer is
/// dropped when the menu is destroyed).
void SetPopupMenu(QMenu* menu);

}  // namespace tovra
