#include "reports/report_viewer.h"

#include "app/globals.h"
#include "app/screen_registry.h"
#include "reports/report_catalogue.h"
#include "reports/report_layout.h"
#include "reports/report_output.h"
#include "reports/report_page_view.h"
#include "reports/report_request.h"
#include "ui/platform.h"
#include "ui/prompts.h"
#include "ui/screen_fit.h"
#include "ui/show_error.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace tovra {
namespace {

constexpr int kFitWidth = 0;  ///< zoom entry data meaning "as wide as the window"

QPushButton* AddButton(QHBoxLayout* bar, const QString& name, const QString& caption, const QString& tip)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setToolTip(tip);
    bar->addWidget(button);
    return button;
}

QString WithSuffix(const QString& path, const QString& suffix)
{
    return QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) == 0 ? path : path + u'.' + suffix;
}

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

    connect(first_, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(previous_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(last_, &QPushButton::clicked, this, [this] { showPage(layout_ ? layout_->pageCount() - 1 : 0); });
    connect(zoom_, &QComboBox::currentIndexChanged, this, [this] { applyZoom(); });
    connect(paper_, &QComboBox::currentIndexChanged, this, [this] { layOut(); });
    connect(print_, &QPushButton::clicked, this, [this] { print(); });
    connect(exportPdf_, &QPushButton::clicked, this, [this] { exportPdf(); });
    connect(exportCsv_, &QPushButton::clicked, this, [this] { exportCsv(); });

    showMessage(QString());
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::showRequestedReport()
{
    const CatalogueEntry* entry = FindCatalogueEntry(Report.ReportNumber);
    setWindowTitle(entry ? entry->title : QString());
    showMessage(QString());
    data_.reset();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool shown = Guarded([&] {
        if (entry && !FindReportDefinition(entry->number)) {
            showMessage(QStringLiteral("The report \"%1\" is not available yet.").arg(entry->title));
            return;
        }
        page_ = 0;
        data_ = LoadReport(Report.ReportNumber, {Report.ReportSelection, Report.ReportDateFromText,
                                                 Report.ReportDateToText, Report.ReportMadeByText});
        const QSignalBlocker quiet(paper_);
        paper_->setCurrentIndex(paper_->findData(
            static_cast<int>(DefaultReportPageLayout(*data_->definition).pageSize().id())));
        layOut();
        ClearReportParameters();
    });
    if (shown)  // ShowError has put the normal pointer back already
        QApplication::restoreOverrideCursor();
}

void ReportViewer::showMessage(const QString& text)
{
    layout_.reset();
    view_->showPage(nullptr, 0, 1);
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
    layout_ = std::make_unique<ReportLayout>(*data_, ReportPageLayout(*data_->definition, chosenPaper()));
    pages_->setCurrentWidget(scroll_);
    for (QWidget* control : std::initializer_list<QWidget*>{zoom_, paper_, print_, exportPdf_, exportCsv_})
        control->setEnabled(true);
    showPage(std::min(page_, layout_->pageCount() - 1));
}

void ReportViewer::showPage(int index)
{
    if (!layout_)
        return;
    page_ = std::clamp(index, 0, layout_->pageCount() - 1);
    const int count = layout_->pageCount();
    pageLabel_->setText(QStringLiteral("Page %1 of %2").arg(page_ + 1).arg(count));
    first_->setEnabled(page_ > 0);
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ < count - 1);
    last_->setEnabled(page_ < count - 1);
    applyZoom();
    scroll_->verticalScrollBar()->setValue(0);
}

void ReportViewer::applyZoom()
{
    if (!layout_)
        return;
    const int percent = zoom_->currentData().toInt();
    double zoom = percent / 100.0;
    if (percent == kFitWidth) {
        const double available = scroll_->viewport()->width() - scroll_->verticalScrollBar()->sizeHint().width() - 30;
        zoom = std::max(available / view_->pageWidthAtFullSize(*layout_), 0.25);
    }
    view_->showPage(layout_.get(), page_, zoom);
}

void ReportViewer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyZoom();
}

void ReportViewer::print()
{
    if (!layout_)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(layout_->pageLayout());
    printer.setDocName(data_->heading.title);
    if (!platform().choosePrinter(printer))
        return;
    Guarded([&] { PrintReport(*data_, printer); });
}

QString ReportViewer::exportPath(const QString& caption, const QString& suffix, const QString& filter) const
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString suggested = QDir(folder).filePath(data_->heading.title + u'.' + suffix);
    const QString path = prompts().saveFile(caption, suggested, filter);
    return path.isEmpty() ? path : WithSuffix(path, suffix);
}

void ReportViewer::exportPdf()
{
    if (!layout_)
        return;
    const QString path = exportPath(QStringLiteral("Export to PDF"), QStringLiteral("pdf"),
                                    QStringLiteral("PDF files (*.pdf)"));
    if (!path.isEmpty())
        Guarded([&] { WriteReportPdf(*data_, layout_->pageLayout(), path); });
}

void ReportViewer::exportCsv()
{
    if (!layout_)
        return;
    const QString path = exportPath(QStringLiteral("Export to CSV"), QStringLiteral("csv"),
                                    QStringLiteral("CSV files (*.csv)"));
    if (!path.isEmpty())
        Guarded([&] { WriteReportCsv(*data_, path); });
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
    viewer->showRequestedReport();
}

TOVRA_REGISTER_SCREEN(frm_Report, ReportViewer)

}  // namespace tovra
