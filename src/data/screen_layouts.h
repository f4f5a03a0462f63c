#pragma once

#include <QHash>
#include <QSize>
#include <QString>

namespace tovra {

/// What a user made of a screen: the size they gave its window and the widths they gave
/// grid columns, kept per login in the table `screen_layouts`.
struct ScreenLayout {
    QSize size;  ///< invalid while the user never sized the window
    /// By grid (objectName), then by column caption.
    QHash<QString, QHash<QString, int>> columnWidths;

    bool isEmpty() const { return !size.isValid() && columnWidths.isEmpty(); }
    bool operator==(const ScreenLayout&) const = default;
};

/// The layout `login` left on `screen`; empty when there is none or it cannot be read.
/// Throws DbError.
ScreenLayout LoadScreenLayout(const QString& login, const QString& screen);
/// Stores the layout in place of the one before (an empty layout is stored too: it is what
/// the user left). Throws DbError.
void SaveScreenLayout(const QString& login, const QString& screen, const ScreenLayout& layout);

}  // namespace tovra
