/*
 * Starts the desktop's calculator or text editor by trying a list of common program names, and
 * shows the user guide by copying it from the program's resources into the home folder and handing
 * that file to the desktop viewer.
 */
#include "app/main_window_desktop.h"

#include "app/globals.h"
#include "ui/platform.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUrl>
#include <stdexcept>

namespace tovra {
namespace {

const QString kGuideResource = QStringLiteral(":/help/Tovra.html");

}  // namespace

bool StartCalculator()
{
    return platform().startProgram({"gnome-calculator", "kcalc", "qalculate-gtk", "mate-calc",
                                    "galculator", "xcalc"});
}

bool StartTextEditor()
{
    return platform().startProgram({"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad",
                                    "pluma", "xed", "featherpad", "leafpad"});
}

void OpenUserGuide()
{
    const QString path = QDir(HomeFolder).filePath(QStringLiteral("Tovra.html"));
    QFile guide(kGuideResource);
    QSaveFile copy(path);
    // QSaveFile writes to a temporary file, and commit replaces Tovra.html only when the whole
    // copy has succeeded; any failing step throws with the save file's error text.
    if (!guide.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly) ||
        copy.write(guide.readAll()) < 0 || !copy.commit())
        throw std::runtime_error(QStringLiteral("The user guide cannot be written to %1: %2")
                                     .arg(QDir::toNativeSeparators(path), copy.errorString())
                                     .toStdString());
    platform().openUrl(QUrl::fromLocalFile(path));
}

}  // namespace tovra
