#pragma once

#include <QMainWindow>

class QMenu;

namespace tovra {

struct MenuEntry;
struct Module;
class WallpaperArea;

/// The main window `MDIForm1`: the frame that holds the module screens, one at a time, and
/// opens them from its menus, tool bar and right-click menu through the rights gate. It owns
/// Refresh, Log Off, Exit (with the backup on the way out), Help, Calculator and Notepad.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void load();
    void openFirstScreens(bool clinicSetUp);
    /// Runs a menu item, tool bar button or right-click item. `key` is the Refresh key it
    /// reads and writes: `file_name`, or PopupScreenKey for the right-click menu.
    void run(const MenuEntry& entry, QString& key);
    void openModule(const QString& screen, QString& key);
    void showModule(const Module& module);
    void closeModuleScreens();
    void refresh(const QString& key);
    void logOff();
    void exitAtOnce();
    void closeForLogOff();

    WallpaperArea* area_;
    QMenu* popup_;
    QString fileName_;  ///< `file_name`: the key of the screen last opened from the menu bar or tool bar
};

}  // namespace tovra
