/*
 * Restore screen built on the shared copy screen: it gives the copy screen its texts and a banner,
 * asks for an existing file to read, and passes the chosen path to RestoreDatabase, then reports
 * where the database's pre-restore copy was kept.
 */
#include "backup/restore_screen.h"

#include "app/screen_registry.h"
#include "ui/prompts.h"

#include <QDir>
#include <QLabel>
#include <QPixmap>

namespace tovra {

RestoreScreen::RestoreScreen(QWidget* parent)
    : CopyScreen({QStringLiteral("Restore Database"),
                  QStringLiteral("Select Path and Click on Create Restore button"),
                  QStringLiteral("Restore"), QStringLiteral("cmd_restore"),
                  QStringLiteral("Restore Successfully")},
                 parent)
{
    auto* banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("img_banner"));
    const QPixmap wallpaper(QStringLiteral(":/images/Tovra.jpg"));
    // The image is scaled to 460 pixels wide and cut to a 90-pixel-high strip starting 40 pixels
    // down, so only a band of it shows.
    banner->setPixmap(wallpaper.scaledToWidth(460, Qt::SmoothTransformation)
                          .copy(0, 40, 460, 90));
    addBanner(banner);
}

QString RestoreScreen::choosePath(const QString& caption, const QString& startPath,
                                  const QString& filter)
{
    // An open-file prompt, not a save prompt: a restore reads a backup that already exists.
    return prompts().openFile(caption, startPath, filter);
}

QString RestoreScreen::copy(const QString& path, const CopyProgress& progress)
{
    // RestoreDatabase returns the path of the copy taken before the restore, which becomes the
    // message shown.
    const QString keptCopy = RestoreDatabase(path, progress);
    return QStringLiteral("The database as it was before the restore is kept in %1.")
        .arg(QDir::toNativeSeparators(keptCopy));
}

TOVRA_REGISTER_SCREEN(frm_restore, RestoreScreen)

}  // namespace tovra
