#pragma once

#include <QImage>
#include <QString>

namespace tovra {

/// True when the file's suffix, in any letter case, is a picture format the program reads
/// (".jpg", ".gif", ".png", ...).
bool IsPictureFile(const QString& path);
/// The file chooser's filter for patient photos.
QString PictureFileFilter();

/// The picture in the file, turned upright as the camera recorded it. Throws DbError, naming
/// the file and the reason, when it is missing or not a picture Qt can read.
QImage ReadPhoto(const QString& path);

/// Full path of a photo kept in the photo folder under `name`, a name read from the
/// database. Only its last part counts (after the last slash or backslash), so a row written by
/// another program cannot lead outside the photo folder; empty when no file name is left.
/// Every screen that shows stored photos builds their paths here.
QString PhotoPath(const QString& name);
/// Copies the picture into the photo folder under a name that no file there has yet (the
/// chosen name, numbered when taken, so two photos called photo.jpg both stay) and returns
/// that name. Throws DbError.
QString StorePhoto(const QString& sourcePath);

}  // namespace tovra
