#pragma once

#include <QString>

namespace tovra {

/// True when the file's suffix, in any letter case, is a picture format the program reads
/// (".jpg", ".gif", ".png", ...).
bool IsPictureFile(const QString& path);
/// The file chooser's filter for patient photos.
QString PictureFileFilter();

/// Full path of a photo kept in the photo folder under `name`.
QString PhotoPath(const QString& name);
/// Copies the picture into the photo folder under a name that no file there has yet (the
/// chosen name, numbered when taken, so two photos called photo.jpg both stay) and returns
/// that name. Throws DbError.
QString StorePhoto(const QString& sourcePath);

}  // namespace tovra
