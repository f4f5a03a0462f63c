/*
 * Draws one day's appointments as a grid of time slots by doctor, and turns a finished mouse
 * selection into a booking. drawBoard reads the day and drawDay first fills a SlotMap with slot
 * ids, doctor ids and appointment ids, then builds the QTableWidget from that map, with one
 * spanned cell per run of equal ids. Date, Today and the scroll arrows redraw at once; the minute
 * timer and DataChanges redraw through redrawQuietly, which waits while the mouse is held and
 * keeps the scroll position. Selections are read back through the map by ReadSelection. Board and
 * BookingDialog share the global Booking record, and keepBookingContext_ stops drawBoard from
 * resetting it while the dialog is open.
 */
#include "appointments/board_screen.h"

#include "app/globals.h"
#include "app/main_window_modules.h"
#include "app/rights.h"
#include "app/screen_registry.h"
#include "appointments/board_day.h"
#include "appointments/board_patient_filter.h"
#include "appointments/booking_dialog.h"
#include "data/codes.h"
#include "data/data_changes.h"
#include "data/lookups.h"
#include "reports/formula_text.h"
#include "reports/print_report.h"
#include "ui/fill.h"
#include "ui/prompts.h"
#include "ui/show_error.h"
#include "ui/wait_cursor.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace tovra {
namespace {

const QString kDoctorClash = QStringLiteral("The doctor already have an appointment at this time!!!");
const QString kNotAuthorised = QStringLiteral("You are not authorised to open this module");
constexpr int kMinuteMs = 60000;
constexpr int kTwipsPerPixel = 15;
// Integer division: 500 / 15 gives a header at least 33 pixels high.
constexpr int kHeaderHeight = 500 / kTwipsPerPixel;
constexpr int kAppointmentsReport = 1;
const QColor kHeaderBackground(192, 192, 192);
const QColor kHeaderText(0, 0, 128);

/// The tables the board is drawn from: a change to any other leaves it as it is.
const QStringList kBoardTables = {QStringLiteral("appointments"), QStringLiteral("patient_details"),
                                  QStringLiteral("employees"), QStringLiteral("departments"),
                                  QStringLiteral("timings")};

// Casts the stored status number to the enum; any value that is not one of the four named statuses
// falls through the switch to the colour at the end.
QColor StatusColour(int status)
{
    switch (static_cast<AppointmentStatus>(status)) {
    case AppointmentStatus::Booked:
        return {128, 255, 128};
    case AppointmentStatus::Waiting:
        return {128, 255, 255};
    case AppointmentStatus::Cancelled:
        return {255, 128, 128};
    case AppointmentStatus::Invoiced:
        return {255, 192, 128};
    }
    return {255, 224, 192};
}

/// The least width of a doctor's column, by the digits of the day's count.
int LeastColumnWidth(int appointmentCount)
{
    // Integer division: 5 appointments give 2200 / 15 = 146 pixels, 42 give 156 pixels, and 100 or
    // more give 166 pixels.
    const int twips = appointmentCount <= 9 ? 2200 : appointmentCount <= 99 ? 2350 : 2500;
    return twips / kTwipsPerPixel;
}

// The three-argument arg fills %1 to %3 with name and speciality, and the count fills %4, so the
// header is the name on one line and "(speciality) (count)" on the next.
QString HeaderText(const BoardDoctor& doctor)
{
    return QStringLiteral("%1 %2\n(%3) (%4)")
        .arg(doctor.firstName, doctor.lastName, doctor.speciality)
        .arg(doctor.appointmentCount);
}

/// The board grid: reports the left button going down and coming up (after the grid has
/// taken the selection), so the board reads a selection only once it is made.
class BoardGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    // Either callback may stay empty; the handlers then only do the table's own work.
    std::function<void()> onPress;
    std::function<void()> onRelease;

protected:
    // The press is reported before the table moves the selection, so mouseHeld_ is already set
    // when a quiet redraw could arrive mid-drag.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && onPress)
            onPress();
        QTableWidget::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The base handler runs first so the selection is complete when onRelease reads it.
        QTableWidget::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && onRelease)
            onRelease();
    }
};

QToolButton* ArrowButton(const QString& name, Qt::ArrowType arrow, const QString& tip, QWidget* parent)
{
    auto* made = new QToolButton(parent);
    made->setObjectName(name);
    made->setArrowType(arrow);
    made->setToolTip(tip);
    made->setAutoRaise(true);
    return made;
}

}  // namespace

BoardScreen::BoardScreen(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Appointments"));

    date_ = new QDateEdit(QDate::currentDate(), this);
    date_->setObjectName(QStringLiteral("s_app_date"));
    // With the C locale the weekday and month names are English whatever the system locale is.
    date_->setLocale(QLocale::c());
    date_->setDisplayFormat(QStringLiteral("dddd MMM dd, yyyy"));
    date_->setCalendarPopup(true);
    // Lets eventFilter catch Return and Enter in the date editor; typing a date alone does not
    // redraw.
    date_->installEventFilter(this);
    // The calendar sets the date before it reports the click.
    connect(date_->calendarWidget(), &QCalendarWidget::clicked, this,
            [this] { Guarded([this] { drawBoard(); }); }, Qt::QueuedConnection);

    auto* todayButton = new QPushButton(QStringLiteral("Today"), this);
    todayButton->setObjectName(QStringLiteral("cmd_today"));
    connect(todayButton, &QPushButton::clicked, this, [this] { Guarded([this] { today(); }); });

    auto* grid = new BoardGrid(this);
    // grid keeps the BoardGrid type so its two callbacks can be set below; the rest of the class
    // only needs grid_ as a QTableWidget.
    grid_ = grid;
    grid_->setObjectName(QStringLiteral("grd_Apps"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A span can still split one dragged block into several ranges, which is why selectionMade
    // merges them.
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid_->setWordWrap(true);
    grid_->setMouseTracking(true);
    grid_->setCornerButtonEnabled(false);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid_->horizontalHeader()->setMinimumHeight(kHeaderHeight);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Room for the two text lines of a cell (name, then mobile) plus 8 pixels.
    grid_->verticalHeader()->setDefaultSectionSize(fontMetrics().lineSpacing() * 2 + 8);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->onPress = [this] { mouseHeld_ = true; };
    // The flag is cleared before the selection is read, and any redraw that waited runs only after
    // that read, so the selection is taken from the map the user dragged over.
    grid->onRelease = [this] {
        mouseHeld_ = false;
        Guarded([this] { selectionMade(); });
        if (redrawWaiting_)
            redrawQuietly();
    };
    // A click on a doctor's name selects his whole column.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { Guarded([this] { selectionMade(); }); });
    // A child of the grid, laid over the empty corner above the column of times by
    // placeTimingCaption; the corner button is off, so nothing else uses that corner.
    timing_ = new QLabel(QStringLiteral("Timing"), grid_);
    timing_->setAlignment(Qt::AlignCenter);
    // The caption sits over the column of times, which must be wide enough to show it whole.
    grid_->verticalHeader()->setMinimumWidth(timing_->sizeHint().width() + 2 * timing_->margin() + 8);
    timing_->setAutoFillBackground(true);
    QPalette grey = timing_->palette();
    grey.setColor(QPalette::Window, kHeaderBackground);
    timing_->setPalette(grey);

    auto* up = ArrowButton(QStringLiteral("imgUp"), Qt::UpArrow, QStringLiteral("Top"), this);
    auto* down = ArrowButton(QStringLiteral("imgDown"), Qt::DownArrow, QStringLiteral("Bottom"), this);
    auto* left = ArrowButton(QStringLiteral("imgLeft"), Qt::LeftArrow, QStringLiteral("Scroll Left"), this);
    auto* right = ArrowButton(QStringLiteral("imgRight"), Qt::RightArrow, QStringLiteral("Scroll Right"), this);
    connect(up, &QToolButton::clicked, this, [this] { toTop(); });
    connect(down, &QToolButton::clicked, this, [this] { toBottom(); });
    // Left and right move firstColumnOffset_ and redraw from the data; up and down only move the
    // current cell and scroll.
    connect(left, &QToolButton::clicked, this, [this] { Guarded([this] { scrollLeft(); }); });
    connect(right, &QToolButton::clicked, this, [this] { Guarded([this] { scrollRight(); }); });

    minuteTimer_ = new QTimer(this);
    minuteTimer_->setObjectName(QStringLiteral("Timer1"));
    minuteTimer_->setInterval(kMinuteMs);
    // Every 60000 ms the board is redrawn quietly, so bookings stored elsewhere appear within a
    // minute.
    connect(minuteTimer_, &QTimer::timeout, this, [this] { redrawQuietly(); });
    connect(&DataChanges::instance(), &DataChanges::changed, this, [this](const QStringList& tables) {
        // An empty list of tables counts as a change to any table. Names are lower-cased first, so
        // "Appointments" matches "appointments".
        const bool mine = tables.isEmpty() ||
                          std::any_of(tables.begin(), tables.end(), [](const QString& table) {
                              return kBoardTables.contains(table.toLower());
                          });
        if (mine)
            redrawQuietly();
    });

    doctorFilter_ = new QComboBox(this);
    doctorFilter_->setObjectName(QStringLiteral("cmb_Doctor"));
    doctorFilter_->setMinimumContentsLength(16);
    patientFilter_ = new BoardPatientFilter(this);
    patientFilter_->setObjectName(QStringLiteral("cmb_Patient"));
    byAll_ = new QRadioButton(QStringLiteral("By All"), this);
    byAll_->setObjectName(QStringLiteral("opt_All"));
    // By All starts checked, so by default Print adds no date condition.
    byAll_->setChecked(true);
    byDate_ = new QRadioButton(QStringLiteral("By Date"), this);
    byDate_->setObjectName(QStringLiteral("opt_Date"));
    auto* printButton = new QPushButton(QStringLiteral("Print"), this);
    printButton->setObjectName(QStringLiteral("cmd_applist"));
    connect(printButton, &QPushButton::clicked, this, [this] { Guarded([this] { print(); }); });

    auto* top = new QHBoxLayout;
    top->addWidget(date_);
    top->addWidget(todayButton);
    top->addStretch();
    for (QToolButton* arrow : {up, down, left, right})
        top->addWidget(arrow);
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Doctor"), this));
    filters->addWidget(doctorFilter_);
    filters->addWidget(new QLabel(QStringLiteral("Patient"), this));
    filters->addWidget(patientFilter_);
    filters->addWidget(byAll_);
    filters->addWidget(byDate_);
    filters->addStretch();
    filters->addWidget(printButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(filters);

    // The doctor filter gets "-- All --" as its first entry before the first drawing. The timer
    // starts only after it, so the first tick comes a minute later.
    Guarded([this] {
        FillCombo(doctorFilter_, kDoctorsLookup, {}, QStringLiteral("-- All --"));
        drawBoard();
    });
    minuteTimer_->start();
}

// Records drawnDate_ only after drawDay returns, so a failed drawing leaves the previous day as
// the one selections and Print use. While no booking dialog is open, it resets Booking to today
// with only the patient id kept.
void BoardScreen::drawBoard()
{
    drawDay(ReadBoardDay(date_->date()));
    drawnDate_ = date_->date();
    if (!keepBookingContext_) {
        const qint64 patient = Booking.SelectedPatientId;
        Booking = {};
        Booking.SelectedAppointmentDate = QDate::currentDate();
        Booking.SelectedPatientId = patient;  // the booking dialog's own
    }
}

void BoardScreen::drawDay(const BoardDay& day)
{
    // Doctors beyond BoardColumnCount are not drawn.
    const int doctorCount = static_cast<int>(std::min<qsizetype>(day.doctors.size(), BoardColumnCount));
    // Row 0 plus one row per slot, with only column 0 at first; each doctor column is appended
    // below.
    map_ = SlotMap(1 + static_cast<int>(day.times.size()), 1);
    for (int row = 1; row < map_.rows(); ++row)
        map_.set(row, 0, day.times.at(row - 1).id);
    for (int column = 1; column <= doctorCount; ++column)
        map_.addColumn();
    // Indexed by grid column (map column minus 1), not by the doctor's place, because of the
    // rotation.
    leastWidths_ = QList<int>(doctorCount, 0);
    QStringList headers(doctorCount);
    for (int place = 1; place <= doctorCount; ++place) {
        const BoardDoctor& doctor = day.doctors.at(place - 1);
        // Puts the doctor in a rotated column; see DoctorColumn for a worked example.
        const int column = DoctorColumn(place, firstColumnOffset_, doctorCount);
        map_.set(0, column, doctor.id);
        headers[column - 1] = HeaderText(doctor);
        leastWidths_[column - 1] = LeastColumnWidth(doctor.appointmentCount);
    }
    // Pointers into day.appointments, valid only while `day` lives, which covers this function.
    QHash<qint64, const BoardAppointment*> drawn;
    for (const BoardAppointment& appointment : day.appointments) {
        const SlotMap::Cells cells = map_.findAppointmentCells(appointment.timeFrom, appointment.timeTo,
                                                               appointment.doctorId);
        // An appointment whose doctor or first slot is not on the board has no cells and is
        // skipped.
        if (cells.startRow == 0)
            continue;
        // A later appointment of the same doctor overwrites any cells it shares with an earlier
        // one.
        for (int row = cells.startRow; row < cells.endRow; ++row)
            map_.set(row, cells.column, appointment.id);
        drawn.insert(appointment.id, &appointment);
    }

    // Old spans are removed before the rebuild so they cannot merge cells of the new day.
    grid_->clearSpans();
    grid_->clear();
    // Grid row r and column c show map row r+1 and column c+1; row 0 and column 0 of the map
    // become the headers.
    grid_->setRowCount(map_.rows() - 1);
    grid_->setColumnCount(doctorCount);
    for (int row = 1; row < map_.rows(); ++row) {
        auto* time = new QTableWidgetItem(day.times.at(row - 1).time);
        time->setBackground(kHeaderBackground);
        grid_->setVerticalHeaderItem(row - 1, time);
    }
    for (int column = 1; column <= doctorCount; ++column) {
        auto* header = new QTableWidgetItem(headers.at(column - 1));
        header->setBackground(kHeaderBackground);
        header->setForeground(kHeaderText);
        grid_->setHorizontalHeaderItem(column - 1, header);
        // Steps a whole block at a time. If rows 3 to 5 hold the same id, blockAround gives (3,
        // 6): one cell spans 3 rows and row jumps to 6. Each free cell gets its own item, since
        // neighbouring zeros would otherwise merge.
        for (int row = 1; row < map_.rows();) {
            const qint64 id = map_.at(row, column);
            const int end = id == 0 ? row + 1 : map_.blockAround(row, column).second;
            auto* cell = new QTableWidgetItem;
            cell->setTextAlignment(Qt::AlignCenter);
            // A free cell finds no entry in drawn, so it stays blank and uncoloured.
            if (const BoardAppointment* appointment = drawn.value(id)) {
                const QString text = appointment->patientName + QStringLiteral("\n Mob : ") + appointment->mobile;
                cell->setText(text);
                cell->setToolTip(text);
                cell->setBackground(StatusColour(appointment->status));
            }
            grid_->setItem(row - 1, column - 1, cell);
            if (end - row > 1)
                grid_->setSpan(row - 1, column - 1, end - row, 1);
            row = end;
        }
    }
    // Runs after the headers are set, because the caption takes its height from the horizontal
    // header.
    fitColumns();
    placeTimingCaption();
}

void BoardScreen::redrawQuietly()
{
    if (mouseHeld_) {
        redrawWaiting_ = true;
        return;
    }
    redrawWaiting_ = false;
    // The scroll positions are saved before the grid is rebuilt and set back after it; a failed
    // redraw returns before setting them back.
    const int across = grid_->horizontalScrollBar()->value();
    const int down = grid_->verticalScrollBar()->value();
    try {
        drawBoard();
    } catch (const std::exception&) {
        // The next redraw tries again; a box every minute would stop the receptionist's work.
        return;
    }
    grid_->horizontalScrollBar()->setValue(across);
    grid_->verticalScrollBar()->setValue(down);
}

void BoardScreen::fitColumns()
{
    const int count = static_cast<int>(leastWidths_.size());
    if (count == 0)
        return;
    // The viewport width is split evenly, but never below a column's least width. At 900 pixels
    // and 4 columns each gets 225; at 10 columns the share of 90 is under every least width, so
    // the columns are wider and the scroll bar appears.
    const int share = grid_->viewport()->width() / count;
    for (int column = 0; column < count; ++column)
        grid_->setColumnWidth(column, std::max(leastWidths_.at(column), share));
}

void BoardScreen::placeTimingCaption()
{
    // Inside the grid's frame: exactly as wide as the column of times and as high as the doctors'
    // header.
    const int frame = grid_->frameWidth();
    timing_->setGeometry(frame, frame, grid_->verticalHeader()->width(), grid_->horizontalHeader()->height());
    // Kept above the headers, which would otherwise paint over it.
    timing_->raise();
}

void BoardScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize changes the viewport width, so the shares and the caption are worked out again.
    fitColumns();
    placeTimingCaption();
}

bool BoardScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Return and Enter redraw and are consumed; every other key reaches the date editor as usual.
    if (watched == date_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Guarded([this] { drawBoard(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BoardScreen::today()
{
    // The date editor's dateChanged is not connected, so setting the date alone would not redraw.
    date_->setDate(QDate::currentDate());
    drawBoard();
}

void BoardScreen::scrollRight()
{
    // map_.columns() - 1 is the count of doctor columns drawn. With 5, right from 5 wraps to 1 and
    // left from 1 wraps to 5.
    firstColumnOffset_ = OffsetScrolledRight(firstColumnOffset_, map_.columns() - 1);
    drawBoard();
}

void BoardScreen::scrollLeft()
{
    firstColumnOffset_ = OffsetScrolledLeft(firstColumnOffset_, map_.columns() - 1);
    drawBoard();
}

void BoardScreen::toTop()
{
    // An empty grid has no cell to make current; it still takes focus and scrolls.
    if (grid_->rowCount() > 0)
        grid_->setCurrentCell(0, 0);
    grid_->setFocus();
    grid_->scrollToTop();
}

void BoardScreen::toBottom()
{
    if (grid_->rowCount() > 0)
        grid_->setCurrentCell(grid_->rowCount() - 1, 0);
    grid_->setFocus();
    grid_->scrollToBottom();
}

void BoardScreen::selectionMade()
{
    const QList<QTableWidgetSelectionRange> ranges = grid_->selectedRanges();
    // A current column below 0 means no current cell, so there is no column to read.
    if (ranges.isEmpty() || grid_->currentColumn() < 0)
        return;
    // Blocks split a selection into several ranges: it runs from the highest to the lowest.
    int top = ranges.first().topRow();
    int bottom = ranges.first().bottomRow();
    for (const QTableWidgetSelectionRange& range : ranges) {
        top = std::min(top, range.topRow());
        bottom = std::max(bottom, range.bottomRow());
    }
    // Only the current cell's column is read, even if the selection crosses into other columns;
    // grid indices are moved up by one to map indices.
    const BoardSelection selection = ReadSelection(map_, grid_->currentColumn() + 1, top + 1, bottom + 1);
    switch (selection.kind) {
    case BoardSelection::Kind::DoctorsScreen:
        OpenModuleScreen(QStringLiteral("frm_employees"));
        return;
    case BoardSelection::Kind::RunsIntoAnother:
        prompts().warning(kDoctorClash);
        return;
    case BoardSelection::Kind::Booking:
        openBooking(selection);
        return;
    }
}

// Fills Booking for the dialog and sets keepBookingContext_ before drawBoard, which would
// otherwise reset Booking. The redraw shows any change stored since the last drawing. The dialog
// deletes itself on close, and its finished signal leads to bookingClosed.
void BoardScreen::openBooking(const BoardSelection& selection)
{
    Booking.SelectedAppointmentId = selection.appointmentId;
    Booking.SelectedDoctorId = selection.doctorId;
    Booking.SelectedSlotFrom = selection.slotFrom;
    Booking.SelectedSlotTo = selection.slotTo;
    // drawnDate_, not the editor's date, since a date typed without Enter is not the day shown.
    Booking.SelectedAppointmentDate = drawnDate_;
    keepBookingContext_ = true;
    drawBoard();
    auto* dialog = new BookingDialog(this);
    dialog->setObjectName(QStringLiteral("frm_appointments"));
    connect(dialog, &BookingDialog::finished, this, [this] { Guarded([this] { bookingClosed(); }); });
    dialog->show();
}

// If the board got hidden while the invoice screen opened, it returns at once and leaves Booking
// as it is. Otherwise the appointment id is cleared before the quiet redraw, so it is cleared even
// if that redraw fails.
void BoardScreen::bookingClosed()
{
    keepBookingContext_ = false;
    if (Booking.InvoiceRequested) {
        OpenModuleScreen(QStringLiteral("frm_invoice"));
        if (!isVisible())
            return;  // the invoice screen took the board's place
    }
    Booking.SelectedAppointmentId = 0;
    redrawQuietly();
}

void BoardScreen::print()
{
    // The wait cursor lasts for the whole function, through the rights check and the report.
    const WaitCursor wait;
    if (!HasRight(kRightReports)) {
        prompts().information(kNotAuthorised);
        return;
    }
    QStringList conditions;
    // By Date filters on the day drawn, not on the date in the editor.
    if (byDate_->isChecked())
        conditions << FormulaField(QStringLiteral("Appointments.app_date")) + u'=' + FormulaDate(drawnDate_);
    // A doctor or patient code of 0 adds no condition.
    if (const qint64 doctor = SelectedCode(doctorFilter_))
        conditions << FormulaField(QStringLiteral("appointments.app_doctor")) + u'=' + QString::number(doctor);
    if (const qint64 patient = patientFilter_->patientId())
        conditions << FormulaField(QStringLiteral("patient_details.patientid")) + u'=' + QString::number(patient);
    PrintReport(ReportRequest{.number = kAppointmentsReport, .selection = FormulaAnd(conditions)});
}

TOVRA_REGISTER_SCREEN(frm_apps, BoardScreen)

}  // namespace tovra
