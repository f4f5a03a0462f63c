#pragma once

#include <QColor>
#include <QList>

namespace tovra {

/// The colours of a gradient side bar's rows, top to bottom. Row i - 1 is the row above
/// darkened by 2 × i / height rounded to the nearest whole number (halves to even) in each
/// of red, green and blue, never below 0; so rows darken by 0 in the top quarter, 1 in the
/// middle half and 2 in the bottom quarter.
QList<QColor> GradientRows(const QColor& top, int height);

}  // namespace tovra
