/*
 * Fits each picture into a fixed box that matches its orientation. When the stored size is known,
 * the reader shrinks the picture while decoding; otherwise, or when the decoded size differs from
 * the box, the image is scaled afterwards.
 */
#include "patients/photos/photo_thumbnail.h"

#include <QImageIOHandler>
#include <QImageReader>

namespace tovra {
namespace {

constexpr int kLongSide = 96;
constexpr int kShortSide = 80;

}  // namespace

QSize ThumbnailSize(const QSize& picture)
{
    if (picture.width() > picture.height())
        return {kLongSide, kShortSide};
    if (picture.width() < picture.height())
        return {kShortSide, kLongSide};
    return {kLongSide, kLongSide};
}

QImage MakeThumbnail(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    // The reader scales before it turns the picture upright.
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    QSize box;
    if (stored.isValid()) {
        // A picture stored sideways is sized as if upright, and the request is then turned back;
        // for example, a stored 4000x3000 picture that is turned gets box 80x96 and asks the
        // reader for 96x80.
        box = ThumbnailSize(turned ? stored.transposed() : stored);
        reader.setScaledSize(turned ? box.transposed() : box);
    }
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    if (!box.isValid())
        box = ThumbnailSize(image.size());
    return image.size() == box ? image : image.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace tovra
