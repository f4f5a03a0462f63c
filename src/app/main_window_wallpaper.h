#pragma once

#include <QMdiArea>
#include <QPixmap>

namespace tovra {

/// The main window's work area: holds the module screens and draws the wallpaper
/// stretched over the whole area, on grey where there is none.
class WallpaperArea : public QMdiArea {
    Q_OBJECT
public:
    explicit WallpaperArea(QWidget* parent = nullptr);

    /// Loads and draws the wallpaper. Throws std::runtime_error when the image cannot be
    /// read; the area then stays grey.
    void setWallpaper(const QString& imagePath);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void drawWallpaper();

    QPixmap wallpaper_;
};

}  // namespace tovra
