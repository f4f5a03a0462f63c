#pragma once

#include "ui/platform.h"

#include <QList>
#include <QStringList>
#include <QUrl>

namespace tovra::test {

/// Records what the program asks of the desktop instead of doing it.
class FakePlatform : public Platform {
public:
    void quit(int exitCode) override { quitCodes.append(exitCode); }
    bool startProgram(const QStringList& candidates, const QStringList& arguments) override
    {
        // The record is the candidates and arguments joined by spaces: candidates {"a", "b"} with
        // argument {"x"} record "a b x".
        startedPrograms.append(candidates.join(u' ') + (arguments.isEmpty() ? QString() : u' ' + arguments.join(u' ')));
        return canStartPrograms;
    }
    bool openUrl(const QUrl& url) override
    {
        openedUrls.append(url);
        return true;
    }
    // Returns printerChosen as set by the test; the default false stands for a cancelled dialog,
    // and the printer is left untouched.
    bool choosePrinter(QPrinter&) override { return printerChosen; }
    // Only the pointer is recorded; the menu is neither shown nor owned.
    void popupMenu(QMenu& menu, const QPoint&) override { poppedMenus.append(&menu); }

    QList<int> quitCodes;
    QStringList startedPrograms;
    bool canStartPrograms = true;
    QList<QUrl> openedUrls;
    bool printerChosen = false;
    QList<QMenu*> poppedMenus;
};

}  // namespace tovra::test
