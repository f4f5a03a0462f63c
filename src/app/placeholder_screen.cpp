/*
 * Builds a simple screen with a large bold heading of the title, centred above a fixed line of
 * text, with a minimum size so the window does not shrink below it.
 */
#include "app/placeholder_screen.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra {

PlaceholderScreen::PlaceholderScreen(const QString& title, QWidget* parent) : QWidget(parent)
{
    setWindowTitle(title);
    auto* heading = new QLabel(title, this);
    QFont font = heading->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    heading->setFont(font);
    auto* text = new QLabel(QStringLiteral("This module is not available yet."), this);
    text->setObjectName(QStringLiteral("lbl_not_available"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 32, 40, 32);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addWidget(text, 0, Qt::AlignHCenter);
    setMinimumSize(420, 160);
}

}  // namespace tovra
