#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace tovra {

/// The box a picture's thumbnail fills exactly: 96 by 80 pixels for a picture wider than
/// high, 96 by 96 for a square one, 80 by 96 for one higher than wide.
QSize ThumbnailSize(const QSize& picture);

/// The thumbnail of the picture in the file, scaled to ThumbnailSize; a null image when
/// the file is missing or not a picture. Large pictures are scaled while they are decoded,
/// so it is quick; safe to call from any thread.
QImage MakeThumbnail(const QString& path);

}  // namespace tovra
