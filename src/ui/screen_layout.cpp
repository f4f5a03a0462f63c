/*
 * Gives a screen exactly the size its layout asks for, so it cannot be resized, and then installs
 * that layout on the screen.
 */
#include "ui/screen_layout.h"

#include <QLayout>
#include <QWidget>

namespace tovra {

void SetScreenLayout(QWidget* screen, QLayout* layout)
{
    layout->setSizeConstraint(QLayout::SetFixedSize);
    screen->setLayout(layout);
}

}  // namespace tovra
