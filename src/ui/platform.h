#pragma once

#include <QPoint>
#include <QStringList>
#include <QUrl>
#include <memory>

class QMenu;
class QPrinter;

namespace tovra {

/// What the program asks of the desktop, behind one seam so tests can watch it: ending the
/// program, starting other programs, opening files and addresses, the printer dialog and
/// popup menus.
class Platform {
public:
    virtual ~Platform() = default;

    virtual void quit(int exitCode = 0);
    /// Starts the first program of the list that can start (name on the PATH or full path);
    /// false when none could.
    virtual bool startProgram(const QStringList& candidates, const QStringList& arguments = {});
    /// Opens a file or an address (mailto:, http:) with the desktop's default program.
    virtual bool openUrl(const QUrl& url);
    /// Shows the printer dialog; true when the user chose to print.
    virtual bool choosePrinter(QPrinter& printer);
    /// Shows a popup menu at a global position without blocking.
    virtual void popupMenu(QMenu& menu, const QPoint& globalPos);

    static Platform& current();
    static std::unique_ptr<Platform> install(std::unique_ptr<Platform> platform);
};

inline Platform& platform() { return Platform::current(); }

}  // namespace tovra
