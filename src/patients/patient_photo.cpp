/*
 * Reads and stores patient photos kept in the photo folder. The picture suffixes come from the
 * formats QImageReader supports at run time and serve both IsPictureFile and the file chooser
 * filter. StorePhoto copies a picture into the folder under a name no file there has yet, relying
 * on WriteNewFile's create-only open, and PhotoPath keeps every stored name inside the folder.
 */
#include "patients/patient_photo.h"

#include "app/home_folder.h"
#include "data/db_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>
#include <algorithm>

namespace tovra {
namespace {

QStringList PictureSuffixes()
{
    QStringList suffixes;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        suffixes << QString::fromLatin1(format).toLower();
    return suffixes;
}

/// Creates the file only when no file of that name exists, so two PCs storing photos of
/// the same name at once never write into one file.
bool WriteNewFile(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    // NewOnly makes the open fail when the file exists, and that false return tells StorePhoto to
    // try another name.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    if (out.write(bytes) != bytes.size() || !out.flush()) {
        // A partly written file is removed so it does not keep the name taken.
        out.remove();
        throw DbError(QStringLiteral("%1 cannot be written: %2").arg(path, out.errorString()));
    }
    return true;
}

}  // namespace

bool IsPictureFile(const QString& path)
{
    return PictureSuffixes().contains(QFileInfo(path).suffix().toLower());
}

QImage ReadPhoto(const QString& path)
{
    QImageReader reader(path);
    // setAutoTransform applies the orientation stored in the picture's metadata, so a photo taken
    // with the camera turned shows upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        throw DbError(QStringLiteral("The photo %1 cannot be shown: %2")
                          .arg(QFileInfo(path).fileName(), reader.errorString()));
    return image;
}

QString PictureFileFilter()
{
    QStringList patterns;
    for (const QString& suffix : PictureSuffixes())
        patterns << QStringLiteral("*.") + suffix;
    return QStringLiteral("Picture Format (%1);;Jpeg (*.jpg *.jpeg);;Gif (*.gif)")
        .arg(patterns.join(u' '));
}

QString PhotoPath(const QString& name)
{
    // Takes the part after whichever separator comes last; with neither, both lastIndexOf calls
    // give -1 and the whole name is kept.
    const QString fileName = name.mid(std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1);
    if (fileName.isEmpty() || fileName == u"." || fileName == u"..")
        return QString();
    return QDir(ImagesFolder()).filePath(fileName);
}

QString StorePhoto(const QString& sourcePath)
{
    QFile in(sourcePath);
    if (!in.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("%1 cannot be read: %2").arg(sourcePath, in.errorString()));
    const QByteArray bytes = in.readAll();
    if (!QDir().mkpath(ImagesFolder()))
        throw DbError(QStringLiteral("The photo folder %1 cannot be made.").arg(ImagesFolder()));

    const QFileInfo source(sourcePath);
    const QString suffix = source.suffix().isEmpty() ? QString() : u'.' + source.suffix();
    QString name = source.fileName();
    for (int number = 2; !WriteNewFile(PhotoPath(name), bytes); ++number) {
        // WriteNewFile also returns false when the open fails for another reason; if no file of
        // that name exists, trying further names would not help, so the loop stops here.
        if (!QFileInfo::exists(PhotoPath(name)))
            throw DbError(QStringLiteral("The photo cannot be stored in %1.").arg(ImagesFolder()));
        // For a taken "photo.jpg" this tries "photo-2.jpg", then "photo-3.jpg" and so on; the
        // suffix keeps its dot and is empty for a name without one.
        name = QStringLiteral("%1-%2%3").arg(source.completeBaseName()).arg(number).arg(suffix);
    }
    return name;
}

}  // namespace tovra
