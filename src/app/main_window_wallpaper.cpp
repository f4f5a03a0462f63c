/*
 * Shows the module screens over a wallpaper picture stretched to the work area's visible size, on
 * grey while there is no picture. Each time the area is resized, the picture is scaled again from
 * the stored original.
 */
#include "app/main_window_wallpaper.h"

#include <QDir>
#include <stdexcept>

namespace tovra {

WallpaperArea::WallpaperArea(QWidget* parent) : QMdiArea(parent)
{
    setObjectName(QStringLiteral("mdi_area"));
    setBackground(Qt::gray);
    // A screen that cannot fit the area at its least size scrolls.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// On a load failure the exception leaves wallpaper_ and the current background as they were.
void WallpaperArea::setWallpaper(const QString& imagePath)
{
    QPixmap picture(imagePath);
    if (picture.isNull())
        throw std::runtime_error(QStringLiteral("The wallpaper %1 cannot be loaded.")
                                     .arg(QDir::toNativeSeparators(imagePath))
                                     .toStdString());
    wallpaper_ = picture;
    drawWallpaper();
}

void WallpaperArea::resizeEvent(QResizeEvent* event)
{
    QMdiArea::resizeEvent(event);
    drawWallpaper();
}

// Scales the original without keeping its proportions, so it fills the viewport exactly, for
// example an 800x600 picture in a 1200x500 viewport. A null picture, an empty viewport or a
// minimized main window keeps the last background until the next resize.
void WallpaperArea::drawWallpaper()
{
    const QSize size = viewport()->size();
    if (wallpaper_.isNull() || size.isEmpty() || window()->isMinimized())
        return;
    setBackground(wallpaper_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace tovra
