#pragma once

class QMainWindow;
class QMdiSubWindow;

namespace tovra {

// The menu bar's shortcuts open their screens wherever the focus is in the main window.

/// Keeps the focused control of the main window from taking a menu shortcut for itself (a
/// text box would take Ctrl+E, Ctrl+D ... for its own editing), except Ctrl+A in a text
/// box, which selects all as people expect. Lasts as long as the window.
void GiveMenuShortcutsPrecedence(QMainWindow* window);

/// A module screen's window closes with Ctrl+F4 only: Ctrl+W is the Access Rights item.
void CloseWithCtrlF4Only(QMdiSubWindow* window);

}  // namespace tovra
