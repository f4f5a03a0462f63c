#pragma once

#include <QWidget>

namespace tovra {

/// "Preview": one photo at full size (scrolled when it is larger than the screen) with its
/// note under it.
class PhotoPreview : public QWidget {
    Q_OBJECT
public:
    /// Throws DbError when the picture cannot be read.
    PhotoPreview(const QString& path, const QString& note, QWidget* parent = nullptr);
};

}  // namespace tovra
