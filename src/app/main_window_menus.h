#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace tovra {

/// What a menu item or tool bar button does.
enum class MenuCommand {
    OpenScreen,  ///< opens `screen` through the rights gate
    LogOff,
    Exit,        ///< closes the main window, which asks and then backs up
    ExitAtOnce,  ///< asks, then ends the program without the backup
    Refresh,
    Calculator,
    Notepad,
    Help,
};

/// One entry of a menu: an item, a separator (empty caption), or a sub-menu (children).
/// Menu bar captions carry the decoration markup ("{SIDEBAR:...}", "{IMG:n}...").
struct MenuEntry {
    QString caption;
    MenuCommand command = MenuCommand::OpenScreen;
    QString screen;
    QKeySequence shortcut;
    QString objectName;
    QList<MenuEntry> children;
};

/// The menu bar, the right-click menu and the tool bar of the main window.
const QList<MenuEntry>& MenuBarEntries();
const QList<MenuEntry>& PopupMenuEntries();
const QList<MenuEntry>& ToolBarEntries();

/// How "&" in captions is read: as Qt reads it ("&&" shows one "&"), or shown as typed.
enum class Ampersands { Mnemonic, Literal };

/// Adds the entries to a menu bar or menu as actions; triggering an item calls `run`.
/// Side-bar items are added hidden and "{IMG:n}" prefixes become the item's icon; each
/// action keeps its marked-up caption in the property "markup".
void AddMenuEntries(QWidget* menu, const QList<MenuEntry>& entries, Ampersands ampersands,
                    const std::function<void(const MenuEntry&)>& run);

/// The caption without its "{IMG:n}" prefix.
QString ShownCaption(const QString& markup);
/// n of an "{IMG:n}" prefix; 0 without one.
int ImageNumber(const QString& markup);
bool IsSideBar(const QString& markup);

/// Image n of the main window's image list, or a null icon when it has none.
QIcon SmallImage(int number);
/// The main window's image list: image n at index n - 1.
QList<QIcon> SmallImages();
/// An icon of our own set by name (":/icons/<name>.png").
QIcon NamedIcon(const QString& name);

}  // namespace tovra
