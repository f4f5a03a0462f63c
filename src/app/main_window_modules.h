#pragma once

#include <QString>
#include <functional>

namespace tovra {

/// How a module screen appears: as the one child window of the main window, or as a modal
/// window over the current screen.
enum class ModulePresentation { Child, Modal };

/// A screen that the menus, the tool bar and the right-click menu open by name.
struct Module {
    QString screen;  ///< registered screen name
    QString title;   ///< the module's name, shown while its screen is not built yet
    QString key;     ///< the Refresh key stored when it opens; empty leaves the key as it was
    int right = 0;   ///< HasRight position it needs; 0 for none
    bool openWhileNoUsers = false;  ///< also opens while the `rights` table is empty
    ModulePresentation presentation = ModulePresentation::Child;
};

/// The module of a screen name, or nullptr.
const Module* FindModule(const QString& screen);
/// The module that a Refresh key reopens, or nullptr (also for an empty key).
const Module* FindModuleByKey(const QString& key);

/// The rights gate: true when the logged-in user may open the module. Throws DbError.
bool MayOpen(const Module& module);

/// Opens a module screen by name as its menu item does, through the rights gate ("You are
/// not authorised to open this module" for a user without the right). Screens hand off to
/// one another through this; it does nothing while no main window has set the opener.
void OpenModuleScreen(const QString& screen);
/// Sets the opener OpenModuleScreen runs (the main window's; tests may set their own);
/// an empty one opens nothing.
void SetModuleOpener(std::function<void(const QString&)> opener);

}  // namespace tovra
