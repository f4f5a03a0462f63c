/*
 * Holds the one installed Platform and gives its default behaviour, where each virtual method
 * passes straight to the matching Qt call. Installed creates the default on first use, current
 * returns it, and install swaps in a replacement and hands back the previous one.
 */
#include "ui/platform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

namespace tovra {
namespace {

std::unique_ptr<Platform>& Installed()
{
    static std::unique_ptr<Platform> platform = std::make_unique<Platform>();
    return platform;
}

}  // namespace

void Platform::quit(int exitCode)
{
    QApplication::exit(exitCode);
}

bool Platform::startProgram(const QStringList& candidates, const QStringList& arguments)
{
    // Candidates are tried in order; one that is found but fails to start falls through to the
    // next.
    for (const QString& candidate : candidates) {
        const QString program = QStandardPaths::findExecutable(candidate);
        if (!program.isEmpty() && QProcess::startDetached(program, arguments))
            return true;
    }
    return false;
}

bool Platform::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool Platform::choosePrinter(QPrinter& printer)
{
    // Parented to the active window, or to none when no window is active.
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

void Platform::popupMenu(QMenu& menu, const QPoint& globalPos)
{
    menu.popup(globalPos);
}

Platform& Platform::current()
{
    return *Installed();
}

std::unique_ptr<Platform> Platform::install(std::unique_ptr<Platform> platform)
{
    // References that current gave out before the swap still point at the returned object, which
    // must outlive their use.
    std::swap(Installed(), platform);
    return platform;
}

}  // namespace tovra
