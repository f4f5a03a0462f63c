/*
 * Computes the per-row colours of a gradient side bar by subtracting, cumulatively, a step that
 * grows from 0 to 2 down the bar. The step for row i is 2 × i / height, rounded half to even,
 * which makes it run 0, 1, 2, 2 for a height of 4.
 */
#include "ui/menus/side_bar_gradient.h"

#include <algorithm>

namespace tovra {
namespace {

/// numerator / denominator rounded to the nearest whole number, halves to even.
int RoundHalfToEven(int numerator, int denominator)
{
    // Used with a non-negative numerator and a positive denominator. For 2 / 4, the quotient is 0
    // and twice the remainder is 4, equal to the denominator; 0 is even, so the result is 0. For 6
    // / 4 the quotient is 1, which is odd, so the result is 2.
    const int quotient = numerator / denominator;
    const int twiceRemainder = 2 * (numerator % denominator);
    if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 == 1))
        return quotient + 1;
    return quotient;
}

}  // namespace

QList<QColor> GradientRows(const QColor& top, int height)
{
    QList<QColor> rows;
    // A height of zero or less reserves nothing and yields no rows.
    rows.reserve(std::max(height, 0));
    int red = top.red();
    int green = top.green();
    int blue = top.blue();
    for (int i = 1; i <= height; ++i) {
        // Inside the loop height is at least 1, so the division is never by zero.
        const int step = RoundHalfToEven(2 * i, height);
        // The darkening accumulates from row to row and stops at 0 in each channel. The result is
        // opaque whatever the top colour's alpha.
        red = std::max(red - step, 0);
        green = std::max(green - step, 0);
        blue = std::max(blue - step, 0);
        rows.append(QColor(red, green, blue));
    }
    return rows;
}

}  // namespace tovra
