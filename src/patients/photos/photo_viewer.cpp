/*
 * Shows one patient's photos as a paged grid of cells, each made of a number label, a clickable
 * image label and a note label. The constructor builds every cell once, reads the photo list and
 * shows page 1. showPage fills the cells and queues thumbnail decoding on the window's own thread
 * pool, and each task posts its image back to the window's thread. A generation counter drops
 * images that arrive after the page changed, and the destructor drains the pool before the window
 * is destroyed. Clicks reach preview through the event filter, and print renders the whole window
 * onto one printer page.
 */
#include "patients/photos/photo_viewer.h"

#include "patients/patient_photo.h"
#include "patients/photos/photo_preview.h"
#include "patients/photos/photo_thumbnail.h"
#include "ui/platform.h"
#include "ui/popup_menu.h"
#include "ui/prompts.h"
#include "ui/show_error.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra {
namespace {

constexpr int kColumns = 3;
constexpr int kCellSide = 100;
// Text put in a cell whose thumbnail came back null, because the file is missing or is not a
// picture.
const QString kPlaceholder = QStringLiteral("No picture");

QLabel* NamedLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

PhotoViewer::PhotoViewer(qint64 patientId, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmphotos"));
    setWindowTitle(QStringLiteral("Treatment Photos"));
    // Closing deletes the window, so the destructor waits for the thumbnail tasks.
    setAttribute(Qt::WA_DeleteOnClose);
    InstallPopupMenu(this);

    auto* menus = new QMenuBar(this);
    QAction* printItem = menus->addAction(QStringLiteral("Print"));
    printItem->setObjectName(QStringLiteral("mnu_Print"));
    connect(printItem, &QAction::triggered, this, [this] { Guarded([this] { print(); }); });
    QAction* closeItem = menus->addAction(QStringLiteral("Close"));
    closeItem->setObjectName(QStringLiteral("mnu_Close"));
    connect(closeItem, &QAction::triggered, this, &QWidget::close);

    auto* cells = new QGridLayout;
    for (int k = 0; k < kCellsPerPage; ++k) {
        auto* number = NamedLabel(QStringLiteral("lblno_%1").arg(k), this);
        auto* image = NamedLabel(QStringLiteral("Imgpreview_%1").arg(k), this);
        image->setFixedSize(kCellSide, kCellSide);
        image->setCursor(Qt::PointingHandCursor);
        // The window watches each image label so that a mouse release on it opens the preview; the
        // cell is found by its position in images_.
        image->installEventFilter(this);
        auto* note = NamedLabel(QStringLiteral("lbldate_%1").arg(k), this);
        auto* cell = new QVBoxLayout;
        cell->addWidget(number);
        cell->addWidget(image, 0, Qt::AlignHCenter);
        cell->addWidget(note);
        // Cells fill row by row, kColumns wide; for example, cell 7 goes to row 7/3 = 2, column
        // 7%3 = 1.
        cells->addLayout(cell, k / kColumns, k % kColumns);
        numbers_ << number;
        images_ << image;
        notes_ << note;
    }
    command2_ = new QPushButton(QStringLiteral("< Prev"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command1_ = new QPushButton(QStringLiteral("Next >"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    // Both paging buttons start hidden. Next appears only when there is more than one page, and
    // Prev appears on the first Next click.
    command1_->hide();
    command2_->hide();
    connect(command1_, &QPushButton::clicked, this, &PhotoViewer::next);
    connect(command2_, &QPushButton::clicked, this, &PhotoViewer::previous);

    auto* paging = new QHBoxLayout;
    paging->addStretch();
    paging->addWidget(command2_);
    paging->addWidget(command1_);
    paging->addStretch();
    auto* column = new QVBoxLayout(this);
    column->setMenuBar(menus);
    column->addWidget(new QLabel(QStringLiteral("Click on the photo to view in bigger size"), this), 0,
                      Qt::AlignHCenter);
    column->addLayout(cells);
    column->addLayout(paging);
    column->addStretch();

    photos_ = PhotosOf(patientId);
    // This is ceiling division: 25 photos give (25+11)/12 = 3 pages. With no photos there are 0
    // pages and no page is shown.
    pages_ = int((photos_.size() + kCellsPerPage - 1) / kCellsPerPage);
    if (photos_.size() > kCellsPerPage)
        command1_->show();
    if (hasPhotos())
        showPage(1);
}

PhotoViewer::~PhotoViewer()
{
    // No thumbnail may be handed to this window once it is gone.
    thumbnailMakers_.clear();
    thumbnailMakers_.waitForDone();
}

void PhotoViewer::showPage(int page)
{
    page_ = page;
    // The generation is raised before anything is queued, so every image still in flight for the
    // previous page fails the check in its queued call.
    const int generation = ++shownGeneration_;
    // clear() drops the tasks not yet started; tasks already running finish, but their images are
    // discarded. pending_ then counts only this page.
    thumbnailMakers_.clear();
    pending_ = 0;
    for (int k = 0; k < kCellsPerPage; ++k) {
        // This is the photo's index across all pages; for example, page 2, cell 0 is photo 12.
        const qsizetype at = qsizetype(page - 1) * kCellsPerPage + k;
        images_[k]->clear();
        if (at >= photos_.size()) {
            numbers_[k]->clear();
            notes_[k]->clear();
            continue;
        }
        const ShownPhoto& photo = photos_[at];
        numbers_[k]->setText(QString::number(photo.number));
        notes_[k]->setText(photo.notes);
        const QString path = PhotoPath(photo.fileName);
        // A photo with no path keeps its number and note, but its cell stays empty and is not
        // counted as pending.
        if (path.isEmpty())
            continue;
        ++pending_;
        // The task runs on a pool thread and touches no widget. It hands the image back through a
        // queued call, so showThumbnail runs on the window's thread.
        thumbnailMakers_.start([this, path, k, generation] {
            const QImage thumbnail = MakeThumbnail(path);
            QMetaObject::invokeMethod(
                this,
                [this, k, generation, thumbnail] {
                    if (generation == shownGeneration_)
                        showThumbnail(k, thumbnail);
                },
                Qt::QueuedConnection);
        });
    }
}

void PhotoViewer::showThumbnail(int cell, const QImage& thumbnail)
{
    // This is reached only for the current generation, so the count falls to 0 once the shown page
    // is complete.
    --pending_;
    if (thumbnail.isNull())
        images_[cell]->setText(kPlaceholder);
    else
        images_[cell]->setPixmap(QPixmap::fromImage(thumbnail));
}

void PhotoViewer::next()
{
    // Prev stays shown from the first Next on, even when the last page is already showing and no
    // new page opens.
    command2_->show();
    if (page_ < pages_)
        showPage(page_ + 1);
}

void PhotoViewer::previous()
{
    if (page_ > 1)
        showPage(page_ - 1);
}

bool PhotoViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // A watched object that is not in images_ gives -1 and is ignored; the event still passes
        // to the base filter.
        const int cell = int(images_.indexOf(static_cast<QLabel*>(watched)));
        if (cell >= 0)
            Guarded([&] { preview(cell); });
    }
    return QWidget::eventFilter(watched, event);
}

void PhotoViewer::preview(int cell)
{
    const qsizetype at = qsizetype(page_ - 1) * kCellsPerPage + cell;
    // A cell past the last photo, or one whose stored name is blank, opens nothing.
    if (at >= photos_.size() || photos_[at].fileName.trimmed().isEmpty())
        return;
    auto* shown = new PhotoPreview(PhotoPath(photos_[at].fileName), photos_[at].notes, this);
    shown->show();
}

void PhotoViewer::print()
{
    setBackgroundRole(QPalette::Window);
    for (QLabel* note : std::as_const(notes_))
        note->setBackgroundRole(QPalette::Window);
    if (!prompts().question(QStringLiteral("Do you want to print the photo(s)?")))
        return;
    QPrinter printer;
    if (!platform().choosePrinter(printer))
        return;
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    // One scale that fits both width and height keeps the window's proportions. For example, an
    // 800x600 window on a 4000x6000 viewport scales by min(5, 10) = 5.
    const double scale = std::min(double(page.width()) / width(), double(page.height()) / height());
    painter.scale(scale, scale);
    render(&painter);
}

}  // namespace tovra
