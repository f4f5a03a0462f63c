#include "patients/import/sheet.h"

#include <cmath>

namespace tovra {

QString SheetNumberText(double value)
{
    // Up to 15 digits a double holds every whole number exactly.
    constexpr double kLargestExact = 1e15;
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < kLargestExact)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

}  // namespace tovra
