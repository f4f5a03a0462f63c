/*
 * Shows a requested report page by page in one top-level window and prints or exports it.
 * showRequestedReport loads the data named by the global Report parameters and picks the paper;
 * layOut builds a ReportLayout paginated far enough for the current page, and a zero-interval
 * timer paginates the rest in slices of at most kSliceMs so the window keeps answering. The page
 * view, page label and zoom all read layout_. withProgress sets exporting_ during a print or
 * export, so the timer leaves the layout alone, and postpones a close until the work stops.
 */
#include "reports/report_viewer.h"

#include "app/globals.h"
#include "app/screen_registry.h"
#include "data/files.h"
#include "reports/report_catalogue.h"
#include "reports/report_layout.h"
#include "reports/report_output.h"
#include "reports/report_page_view.h"
#include "reports/report_progress.h"
#include "reports/report_request.h"
#include "ui/platform.h"
#include "ui/prompts.h"
#include "ui/screen_fit.h"
#include "ui/show_error.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra {
namespace {

// No zoom percent is 0, so this value marks the fitting entry; the other entries carry their
// percent.
constexpr int kFitWidth = 0;  ///< zoom entry data meaning "as wide as the window"
// Rows given to each paginate call; layOut and layOutMore loop over such steps.
constexpr qint64 kRowsPerStep = 200;
constexpr int kSliceMs = 40;  ///< the longest the layout keeps the window from answering
/// A print or export of more rows than this asks first.
constexpr qint64 kLongReportRows = 50000;

QPushButton* AddButton(QHBoxLayout* bar, const QString& name, const QString& caption, const QString& tip)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setToolTip(tip);
    bar->addWidget(button);
    return button;
}

// The QPointer becomes null when the viewer, deleted on close, goes away, so the next
// ShowReportViewer builds a new one.
QPointer<ReportViewer>& OpenViewer()
{
    static QPointer<ReportViewer> viewer;
    return viewer;
}

}  // namespace

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frm_Report"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* viewer = new QWidget;
    viewer->setObjectName(QStringLiteral("CRT_VIEWER"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(viewer);

    auto* bar = new QHBoxLayout;
    first_ = AddButton(bar, QStringLiteral("cmd_first"), QStringLiteral("|<"), QStringLiteral("First page"));
    previous_ = AddButton(bar, QStringLiteral("cmd_previous"), QStringLiteral("<"), QStringLiteral("Previous page"));
    pageLabel_ = new QLabel;
    pageLabel_->setObjectName(QStringLiteral("lbl_page"));
    // Wide enough for long reports from the start: the buttons after it stay in place while
    // the count grows.
    pageLabel_->setAlignment(Qt::AlignCenter);
    pageLabel_->setMinimumWidth(pageLabel_->fontMetrics().horizontalAdvance(QStringLiteral("Page 88888 of 88888...")) + 8);
    bar->addWidget(pageLabel_);
    next_ = AddButton(bar, QStringLiteral("cmd_next"), QStringLiteral(">"), QStringLiteral("Next page"));
    last_ = AddButton(bar, QStringLiteral("cmd_last"), QStringLiteral(">|"), QStringLiteral("Last page"));

    zoom_ = new QComboBox;
    zoom_->setObjectName(QStringLiteral("cmb_zoom"));
    zoom_->addItem(QStringLiteral("Page Width"), kFitWidth);
    for (const int percent : {50, 75, 100, 125, 150, 200})
        zoom_->addItem(QStringLiteral("%1%").arg(percent), percent);
    bar->addWidget(zoom_);

    paper_ = new QComboBox;
    paper_->setObjectName(QStringLiteral("cmb_paper"));
    paper_->addItem(QStringLiteral("A4"), static_cast<int>(QPageSize::A4));
    paper_->addItem(QStringLiteral("Letter"), static_cast<int>(QPageSize::Letter));
    bar->addWidget(paper_);
    bar->addStretch();

    print_ = AddButton(bar, QStringLiteral("cmd_print"), QStringLiteral("Print"), QStringLiteral("Print the report"));
    exportPdf_ = AddButton(bar, QStringLiteral("cmd_export_pdf"), QStringLiteral("Export PDF"),
                           QStringLiteral("Save the report as a PDF file"));
    exportCsv_ = AddButton(bar, QStringLiteral("cmd_export_csv"), QStringLiteral("Export CSV"),
                           QStringLiteral("Save the report's rows as a CSV file for a spreadsheet"));

    view_ = new ReportPageView;
    view_->setObjectName(QStringLiteral("pic_page"));
    scroll_ = new QScrollArea;
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setWidget(view_);
    message_ = new QLabel;
    message_->setObjectName(QStringLiteral("lbl_message"));
    message_->setAlignment(Qt::AlignCenter);
    pages_ = new QStackedWidget;
    pages_->addWidget(scroll_);
    pages_->addWidget(message_);

    auto* inner = new QVBoxLayout(viewer);
    inner->setContentsMargins(4, 4, 4, 0);
    inner->addLayout(bar);
    inner->addWidget(pages_, 1);

    layingOut_ = new QTimer(this);
    layingOut_->setInterval(0);
    // An interval of 0 fires whenever the event loop is idle, so user events are handled between
    // slices.
    connect(layingOut_, &QTimer::timeout, this, [this] { layOutMore(); });

    connect(first_, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(previous_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(last_, &QPushButton::clicked, this, [this] {
        if (layout_ && !exporting_)  // the last page is known once the layout is done
            Guarded([this] { layout_->paginateAll(); });
        // When the layout cannot be completed, the last page known so far is shown.
        showPage(layout_ ? layout_->pageCount() - 1 : 0);
    });
    connect(zoom_, &QComboBox::currentIndexChanged, this, [this] { applyZoom(); });
    // A new paper lays the whole report out again, staying on the current page where it still
    // exists.
    connect(paper_, &QComboBox::currentIndexChanged, this, [this] { layOut(); });
    connect(print_, &QPushButton::clicked, this, [this] { print(); });
    connect(exportPdf_, &QPushButton::clicked, this, [this] { exportPdf(); });
    connect(exportCsv_, &QPushButton::clicked, this, [this] { exportCsv(); });

    // Starts blank with every control disabled until a report is shown.
    showMessage(QString());
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::showRequestedReport()
{
    const CatalogueEntry* entry = FindCatalogueEntry(Report.ReportNumber);
    setWindowTitle(entry ? entry->title : QString());
    showMessage(QString());
    // The old data goes first: when loading fails, data_ stays empty and layOut does nothing.
    data_.reset();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool shown = Guarded([&] {
        // A catalogue entry without a definition shows a message instead of pages; a number
        // missing from the catalogue still goes to LoadReport.
        if (entry && !FindReportDefinition(entry->number)) {
            showMessage(QStringLiteral("The report \"%1\" is not available yet.").arg(entry->title));
            return;
        }
        page_ = 0;
        data_ = LoadReport(Report.ReportNumber, {Report.ReportSelection, Report.ReportDateFromText,
                                                 Report.ReportDateToText, Report.ReportMadeByText});
        // Blocked so setting the default paper does not run layOut through currentIndexChanged; it
        // runs once just below.
        const QSignalBlocker quiet(paper_);
        paper_->setCurrentIndex(paper_->findData(
            static_cast<int>(DefaultReportPageLayout(*data_->definition).pageSize().id())));
        layOut();
        // Reached only after a successful load, so a failed request keeps its parameters.
        ClearReportParameters();
    });
    if (shown)  // ShowError has put the normal pointer back already
        QApplication::restoreOverrideCursor();
}

void ReportViewer::showMessage(const QString& text)
{
    layingOut_->stop();
    // The view holds a raw pointer to the layout, so it lets go before layout_ is reset.
    view_->showPage(nullptr, 0, 1);
    layout_.reset();
    message_->setText(text);
    pages_->setCurrentWidget(message_);
    pageLabel_->clear();
    for (QWidget* control : std::initializer_list<QWidget*>{first_, previous_, next_, last_, zoom_, paper_, print_,
                                                           exportPdf_, exportCsv_})
        control->setEnabled(false);
}

QPageSize::PageSizeId ReportViewer::chosenPaper() const
{
    return static_cast<QPageSize::PageSizeId>(paper_->currentData().toInt());
}

void ReportViewer::layOut()
{
    if (!data_)
        return;
    layingOut_->stop();
    view_->showPage(nullptr, 0, 1);
    layout_ = std::make_unique<ReportLayout>(*data_, ReportPageLayout(*data_->definition, chosenPaper()));
    // Paginates step by step until the current page exists or paginate reports the end: on page 12
    // (index 11) after a paper change it stops once 12 pages exist.
    while (layout_->pageCount() < page_ + 1 && !layout_->paginate(kRowsPerStep)) {
    }
    pages_->setCurrentWidget(scroll_);
    for (QWidget* control : std::initializer_list<QWidget*>{zoom_, paper_, print_, exportPdf_, exportCsv_})
        control->setEnabled(true);
    // When the new layout is shorter, the last page is shown instead.
    showPage(std::min(page_, layout_->pageCount() - 1));
    if (!layout_->complete())
        layingOut_->start();
}

void ReportViewer::layOutMore()
{
    // While a print or export runs each timeout returns at once; the timer keeps running and
    // layout resumes afterwards.
    if (exporting_)
        return;
    const bool done = Guarded([this] {
        QElapsedTimer slice;
        slice.start();
        // Steps go on until paginate reports the end or 40 ms pass, so a slice overruns by at most
        // one step.
        while (!layout_->paginate(kRowsPerStep) && slice.elapsed() < kSliceMs) {
        }
    });
    // A failed step also stops the timer, leaving the layout partial; the page is repainted either
    // way.
    if (!done || layout_->complete()) {
        layingOut_->stop();
        view_->repaintPage();  // its footer now knows the page count
    }
    updateNavigation();
}

void ReportViewer::showPage(int index)
{
    if (!layout_)
        return;
    // Clamping lets the buttons pass page_ - 1 and page_ + 1 unchecked.
    page_ = std::clamp(index, 0, layout_->pageCount() - 1);
    updateNavigation();
    applyZoom();
    scroll_->verticalScrollBar()->setValue(0);
}

void ReportViewer::updateNavigation()
{
    const int count = layout_->pageCount();
    pageLabel_->setText(layout_->complete() ? QStringLiteral("Page %1 of %2").arg(page_ + 1).arg(count)
                                            : QStringLiteral("Page %1 of %2...").arg(page_ + 1).arg(count));
    first_->setEnabled(page_ > 0);
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ < count - 1);
    // Last stays enabled while more pages may follow; pressing it finishes the layout.
    last_->setEnabled(page_ < count - 1 || !layout_->complete());
}

void ReportViewer::applyZoom()
{
    if (!layout_)
        return;
    const int percent = zoom_->currentData().toInt();
    double zoom = percent / 100.0;
    if (percent == kFitWidth) {
        // A scrollbar's width and 30 pixels for the frame and shadow come off the viewport: 900
        // pixels left for a page 800 wide gives zoom 1.125, and no zoom goes below 0.25.
        const double available = scroll_->viewport()->width() - scroll_->verticalScrollBar()->sizeHint().width() - 30;
        zoom = std::max(available / view_->pageWidthAtFullSize(*layout_), 0.25);
    }
    view_->showPage(layout_.get(), page_, zoom);
}

void ReportViewer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Keeps the page-width zoom following the window; an unchanged zoom costs nothing in showPage.
    applyZoom();
}

void ReportViewer::closeEvent(QCloseEvent* event)
{
    if (exporting_) {
        // During a print or export the close waits: the progress callback then returns false, and
        // withProgress closes the window once the work has returned.
        closeWhenStopped_ = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool ReportViewer::confirmLong(const QString& action)
{
    // Exact rows once the layout is complete, the layout's estimate before; "about" then marks the
    // page count as estimated too.
    const qint64 rows = layout_->complete() ? layout_->rowsRead() : layout_->expectedRows();
    if (rows <= kLongReportRows)
        return true;
    const qint64 pages = layout_->expectedPageCount();
    QLocale numbers = QLocale::c();
    numbers.setNumberOptions(QLocale::DefaultNumberOptions);  // 50,001: grouped
    return prompts().question(QStringLiteral("This report has %1 rows on %2%3 pages. %4 it?")
                                  .arg(numbers.toString(rows),
                                       layout_->complete() ? QString() : QStringLiteral("about "),
                                       numbers.toString(pages), action));
}

/// Runs a print or export with a progress bar; the background layout waits meanwhile.
template <typename Work>
void ReportViewer::withProgress(const QString& text, Work work)
{
    exporting_ = true;
    QWidget* controls = findChild<QWidget*>(QStringLiteral("CRT_VIEWER"));
    controls->setEnabled(false);  // the layout in use must not change under the work
    {
        // The progress window lives only in this block, so its dialog is gone before the controls
        // return.
        ReportProgressWindow window(this, text);
        const ReportProgress shown = window.progress();
        // Cancel on the bar or a postponed close both make the callback return false, which stops
        // the work.
        Guarded([&] { work([&](int permille) { return shown(permille) && !closeWhenStopped_; }); });
    }
    controls->setEnabled(true);
    exporting_ = false;
    if (closeWhenStopped_) {
        closeWhenStopped_ = false;
        // exporting_ is false again, so closeEvent now accepts this close.
        close();
        return;
    }
    if (layout_)
        updateNavigation();
}

void ReportViewer::print()
{
    if (!layout_ || !confirmLong(QStringLiteral("Print")))
        return;
    QPrinter printer(QPrinter::HighResolution);
    // The printer starts on the layout's page, so PrintReport can reuse layout_ when that page is
    // kept in the printer setup.
    printer.setPageLayout(layout_->pageLayout());
    printer.setDocName(data_->heading.title);
    if (!platform().choosePrinter(printer))
        return;
    withProgress(QStringLiteral("Printing..."), [&](const ReportProgress& progress) {
        PrintReport(*layout_, printer, progress);
    });
}

QString ReportViewer::exportPath(const QString& caption, const QString& suffix, const QString& filter) const
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString suggested = QDir(folder).filePath(data_->heading.title + u'.' + suffix);
    const QString path = prompts().saveFile(caption, suggested, filter);
    // An empty path is passed back unchanged, so the callers stop without writing.
    return path.isEmpty() ? path : WithSuffix(path, suffix);
}

void ReportViewer::exportPdf()
{
    if (!layout_ || !confirmLong(QStringLiteral("Export")))
        return;
    const QString path = exportPath(QStringLiteral("Export to PDF"), QStringLiteral("pdf"),
                                    QStringLiteral("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
    withProgress(QStringLiteral("Exporting to PDF..."), [&](const ReportProgress& progress) {
        WriteReportPdf(*layout_, path, progress);
    });
}

void ReportViewer::exportCsv()
{
    if (!layout_ || !confirmLong(QStringLiteral("Export")))
        return;
    const QString path = exportPath(QStringLiteral("Export to CSV"), QStringLiteral("csv"),
                                    QStringLiteral("CSV files (*.csv)"));
    if (path.isEmpty())
        return;
    withProgress(QStringLiteral("Exporting to CSV..."), [&](const ReportProgress& progress) {
        // The CSV holds rows rather than pages, so it is written from data_ and not from the
        // layout.
        WriteReportCsv(*data_, path, progress);
    });
}

void ShowReportViewer(bool modal)
{
    QPointer<ReportViewer>& viewer = OpenViewer();
    const Qt::WindowModality modality = modal ? Qt::ApplicationModal : Qt::NonModal;
    if (!viewer) {
        viewer = new ReportViewer;
        CoverScreen(viewer);
    }
    if (viewer->windowModality() != modality) {
        // A shown window takes a new modality only when it is shown again.
        viewer->hide();
        viewer->setWindowModality(modality);
    }
    viewer->showMaximized();
    viewer->raise();
    viewer->activateWindow();
    // Runs on every open, so a viewer already open drops its report for the new request.
    viewer->showRequestedReport();
}

TOVRA_REGISTER_SCREEN(frm_Report, ReportViewer)

}  // namespace tovra
