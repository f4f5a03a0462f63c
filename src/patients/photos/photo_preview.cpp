/*
 * Shows one stored photo in its own window at the picture's natural size inside a scroll area,
 * with its note below as plain text and a Close button; the window deletes itself when closed.
 */
#include "patients/photos/photo_preview.h"

#include "patients/patient_photo.h"
#include "ui/popup_menu.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tovra {

PhotoPreview::PhotoPreview(const QString& path, const QString& note, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmpreview"));
    setWindowTitle(QStringLiteral("Preview"));
    setAttribute(Qt::WA_DeleteOnClose);
    InstallPopupMenu(this);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(QPixmap::fromImage(ReadPhoto(path)));
    picture->adjustSize();
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(picture);
    scroll->setAlignment(Qt::AlignCenter);
    auto* notes = new QLabel(note, this);
    notes->setObjectName(QStringLiteral("lblnotes"));
    notes->setTextFormat(Qt::PlainText);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdclose"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* column = new QVBoxLayout(this);
    column->addWidget(scroll, 1);
    column->addWidget(notes);
    column->addWidget(close, 0, Qt::AlignRight);

    // The window takes the picture's size, as far as the screen has room.
    const QSize room = QGuiApplication::primaryScreen()->availableSize() * 9 / 10;
    // Picture plus scroll frame, note and button heights and layout margins, then cut per side to
    // nine tenths of the screen: with 1920 by 1080 available, room is 1728 by 972, so a 3000 by
    // 2000 picture opens at that size.
    const QSize wanted = picture->size() + QSize(scroll->frameWidth() * 2, scroll->frameWidth() * 2) +
                         QSize(0, notes->sizeHint().height() + close->sizeHint().height()) +
                         QSize(column->contentsMargins().left() * 2, column->contentsMargins().top() * 4);
    resize(wanted.boundedTo(room));
}

}  // namespace tovra
