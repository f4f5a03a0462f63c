/*
 * A dialog that books or edits one appointment, opened from the board. loadBookingContext takes
 * its starting values from the global Booking record, and the user's picks of patient, doctor and
 * times are written back into that record. closeEvent emits finished, and the board then reads
 * Booking again. Save and Follow Up store a new appointment and Edit updates the opened one, each
 * after checking for clashes of doctor and patient. Invoice only sets InvoiceRequested and closes.
 * A PatientPicker under the name box finds patients; picking one fills sex and mobile and locks
 * the mobile box.
 */
#include "appointments/booking_dialog.h"

#include "app/globals.h"
#include "app/screen_registry.h"
#include "data/codes.h"
#include "ui/fill.h"
#include "ui/patient_picker.h"
#include "ui/prompts.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tovra {
namespace {

const QString kDoctorClash = QStringLiteral("The doctor already have an appointment at this time!!!");
const QString kPatientClash =
    QStringLiteral("The patient already have an appointment at this time with other doctor. Do you want to save?");
const QString kFromAfterTo = QStringLiteral("The Time From should be earlier than Time To!!!");
const QString kToBeforeFrom = QStringLiteral("The Time To should be later than Time From!!!");
const QString kSelect = QStringLiteral("Select");
const QStringList kStatuses = {kSelect, QStringLiteral("Booked"), QStringLiteral("Waiting"),
                               QStringLiteral("Cancelled")};
/// The dialog sits this much lower than the middle of the board (1200 twips).
constexpr int kBelowCentre = 80;

PatientPickerQuery BookingPickerQuery()
{
    // The aliases match the names pick() reads. Widths of 0 hide the id and sex columns. Only
    // patients with a non-empty file number and status 1 are offered.
    return {.columns = QStringLiteral("patientid, patient_firstname as \"First Name\", patient_lastname as \"Last Name\", "
                                      "patient_mobileno as \"Mobile No\", patient_regno as \"File #\", patient_sex"),
            .condition = QStringLiteral("patient_regno is not null and patient_regno <> '' and patient_status = 1"),
            .header = QStringLiteral("No|Patient Id|First Name|Last Name|Mobile No|File #|Sex"),
            .widths = QStringLiteral("300|0|1500|1500|1500|1500|0")};
}

// The time lists' codes are slot ids, narrowed to int for the Booking slot fields.
int Code(const QComboBox* combo)
{
    return static_cast<int>(SelectedCode(combo));
}

}  // namespace

BookingDialog::BookingDialog(QWidget* board) : EntryScreen(QStringLiteral("Appointments"), board)
{
    // Blocks the whole application while open, and is deleted when closed, so each booking builds
    // a fresh dialog.
    setWindowFlags(Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);

    patientName_ = textBox(QStringLiteral("txt_PatientName"));
    patients_ = new PatientPicker(patientName_, BookingPickerQuery(), this);
    patients_->setObjectName(QStringLiteral("grd_Patients"));
    sex_ = dropDown(QStringLiteral("cmb_Sex"));
    mobile_ = textBox(QStringLiteral("txt_MobileNo"));
    date_ = new QDateEdit(this);
    date_->setObjectName(QStringLiteral("dtp_Date"));
    date_->setLocale(QLocale::c());
    date_->setDisplayFormat(QStringLiteral("MMM dd, yyyy"));
    date_->setCalendarPopup(true);
    timeFrom_ = dropDown(QStringLiteral("cmb_TimeFrom"));
    timeTo_ = dropDown(QStringLiteral("cmb_TimeTo"));
    doctor_ = dropDown(QStringLiteral("cmb_Doctor"));
    status_ = dropDown(QStringLiteral("cmb_Status"));
    save_ = button(QStringLiteral("cmd_save"), QStringLiteral("Save"), &BookingDialog::save);
    modify_ = button(QStringLiteral("cmd_modify"), QStringLiteral("Edit"), &BookingDialog::edit);
    followUp_ = button(QStringLiteral("cmd_followup"), QStringLiteral("Follow Up"), &BookingDialog::followUp);
    invoice_ = button(QStringLiteral("cmd_invoice"), QStringLiteral("Invoice"), &BookingDialog::invoice);
    setModeButtons({save_}, {modify_, followUp_});

    on(patientName_, &QLineEdit::textChanged, [this] { nameTyped(); });
    connect(patients_, &PatientPicker::picked, this, [this](int row) { Guarded([&] { pick(row); }); });
    on(mobile_, &QLineEdit::textChanged, [this] { refreshButtons(); });
    on(sex_, &QComboBox::currentIndexChanged, [this] { refreshButtons(); });
    on(status_, &QComboBox::currentIndexChanged, [this] { refreshButtons(); });
    // activated fires only on a user's pick, so the selections made in loadBookingContext do not
    // run these checks.
    on(doctor_, &QComboBox::activated, [this] { doctorPicked(); });
    on(timeFrom_, &QComboBox::activated, [this] { timeFromPicked(); });
    on(timeTo_, &QComboBox::activated, [this] { timeToPicked(); });
    on(date_, &QDateEdit::dateChanged, [this] { refreshButtons(); });

    auto* fields = new QGridLayout;
    const auto row = [&](int line, int column, const QString& caption, QWidget* field) {
        fields->addWidget(new QLabel(caption, this), line, column * 2);
        fields->addWidget(field, line, column * 2 + 1);
    };
    row(0, 0, QStringLiteral("Patient name"), patientName_);
    row(1, 0, QStringLiteral("Sex"), sex_);
    row(1, 1, QStringLiteral("Mobile Number"), mobile_);
    row(2, 0, QStringLiteral("Date"), date_);
    row(2, 1, QStringLiteral("Doctors"), doctor_);
    row(3, 0, QStringLiteral("Time From"), timeFrom_);
    row(3, 1, QStringLiteral("Time To"), timeTo_);
    row(4, 0, QStringLiteral("Status"), status_);
    // Placed again so the name box spans the grid's columns 1 to 3.
    fields->addWidget(patientName_, 0, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {save_, modify_, followUp_, invoice_})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout;
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setScreenLayout(layout);

    Guarded([this] {
        // While `loading` exists, the handlers that check loading() do nothing. InvoiceRequested
        // is cleared so a request from an earlier dialog cannot carry over.
        Loading loading(*this);
        Booking.InvoiceRequested = false;
        fillLists();
        loadBookingContext();
    });
    Guarded([this] { applyButtonRule(); });
}

void BookingDialog::fillLists()
{
    // Each list starts with "Select" at index 0, which is why fieldsComplete wants every index
    // above 0.
    FillCombo(sex_, QStringLiteral("select sexid as code, sex as name from sex order by sexid"), {}, kSelect);
    const QString times = QStringLiteral("select timeId as code, time_value as name from TIMINGS order by timeId");
    FillCombo(timeFrom_, times, {}, kSelect);
    FillCombo(timeTo_, times, {}, kSelect);
    FillCombo(doctor_,
              QStringLiteral("select empId as code, emp_firstname || ' ' || emp_lastname as name from employees "
                             "where emp_designation = ? and emp_status = 1 order by emp_firstname, emp_lastname"),
              {kDoctorDesignation}, kSelect);
    status_->clear();
    // The status index is used as the status value: enteredAppointment stores currentIndex, and
    // Booked is selected by its enum value.
    status_->addItems(kStatuses);
}

void BookingDialog::loadBookingContext()
{
    // Starts as a new Booked appointment and switches to Edit only when the stored appointment is
    // found; if it is not found, the status falls back to "Select" and must be chosen.
    setMode(Mode::Add);
    status_->setCurrentIndex(static_cast<int>(AppointmentStatus::Booked));
    invoice_->setEnabled(false);
    if (Booking.SelectedAppointmentId > 0) {
        if (const std::optional<StoredAppointment> stored = ReadAppointment(Booking.SelectedAppointmentId)) {
            setMode(Mode::Edit);
            patients_->setTextQuietly(stored->firstName + u' ' + stored->lastName);
            Booking.SelectedPatientId = stored->patientId;
            SelectComboItem(sex_, stored->sex);
            mobile_->setText(stored->mobile);
            const auto status = static_cast<AppointmentStatus>(stored->status);
            // The list has no Invoiced entry, so Invoiced shows as Booked; any other value is
            // shown by its index, or as "Select" when out of range.
            const bool shownBooked = status == AppointmentStatus::Booked || status == AppointmentStatus::Invoiced;
            status_->setCurrentIndex(shownBooked ? static_cast<int>(AppointmentStatus::Booked)
                                     : stored->status >= 0 && stored->status < status_->count() ? stored->status
                                                                                               : 0);
            const bool invoiceable = status == AppointmentStatus::Booked || status == AppointmentStatus::Waiting;
            // Invoice is offered only for a booked or waiting appointment whose patient has a file
            // number.
            invoice_->setEnabled(invoiceable && !stored->fileNo.trimmed().isEmpty());
        } else {
            status_->setCurrentIndex(0);
        }
    }
    date_->setDate(Booking.SelectedAppointmentDate);
    SelectComboItem(doctor_, Booking.SelectedDoctorId);
    selectTimes();
}

// From 5 and To 8 select 5 and 8; From 5 and To 5 select 5 and 6; From 8 and To 5 select 4 and 9.
// If both lists still end on the same entry, To moves one down when there is room.
void BookingDialog::selectTimes()
{
    const int from = Booking.SelectedSlotFrom;
    const int to = Booking.SelectedSlotTo;
    if (from < to) {
        SelectComboItem(timeFrom_, from);
        SelectComboItem(timeTo_, to);
    } else if (from == to) {
        SelectComboItem(timeFrom_, from);
        SelectComboItem(timeTo_, to + 1);
    } else {
        SelectComboItem(timeFrom_, to - 1);
        SelectComboItem(timeTo_, from + 1);
    }
    if (timeFrom_->currentIndex() >= 0 && timeFrom_->currentIndex() == timeTo_->currentIndex() &&
        timeFrom_->currentIndex() + 1 < timeTo_->count())
        timeTo_->setCurrentIndex(timeFrom_->currentIndex() + 1);
}

bool BookingDialog::fieldsComplete() const
{
    // Name and mobile must not be blank, and every list must be past its "Select" entry.
    return !patientName_->text().trimmed().isEmpty() && !mobile_->text().trimmed().isEmpty() &&
           sex_->currentIndex() > 0 && timeFrom_->currentIndex() > 0 && timeTo_->currentIndex() > 0 &&
           doctor_->currentIndex() > 0 && status_->currentIndex() > 0;
}

void BookingDialog::applyButtonRule()
{
    EntryScreen::applyButtonRule();
    // A follow-up comes after the opened appointment, never before it.
    if (date_->date() < Booking.SelectedAppointmentDate)
        followUp_->setEnabled(false);
}

void BookingDialog::showEvent(QShowEvent* event)
{
    EntryScreen::showEvent(event);
    if (const QWidget* board = parentWidget()) {
        // Centred on the board, then 80 pixels lower.
        const QPoint centre = board->mapToGlobal(board->rect().center());
        move(centre.x() - width() / 2, centre.y() - height() / 2 + kBelowCentre);
    }
}

void BookingDialog::closeEvent(QCloseEvent* event)
{
    EntryScreen::closeEvent(event);
    // Emitted on every closeEvent, whatever the base class did with the event, so the board's
    // bookingClosed follows.
    emit finished();
}

void BookingDialog::nameTyped()
{
    if (loading())
        return;
    // Typing a name drops any picked patient, so the entry counts as a new caller until one is
    // picked again.
    Booking.SelectedPatientId = 0;
    if (!picking_) {
        if (patients_->recordCount() == 0)
            patients_->hide();
        mobile_->setReadOnly(false);
    }
    refreshButtons();
}

void BookingDialog::pick(int row)
{
    if (row < 0)
        return;
    // picking_ stops nameTyped from unlocking the mobile box while the fields are filled. The id
    // is set after the name, so a textChanged from the name cannot leave it cleared.
    picking_ = true;
    patients_->setTextQuietly(patients_->value(row, QStringLiteral("First Name")).toString().trimmed() + u' ' +
                              patients_->value(row, QStringLiteral("Last Name")).toString().trimmed());
    Booking.SelectedPatientId = patients_->value(row, QStringLiteral("patientid")).toLongLong();
    SelectComboItem(sex_, patients_->value(row, QStringLiteral("patient_sex")).toLongLong());
    mobile_->setText(patients_->value(row, QStringLiteral("Mobile No")).toString().trimmed());
    mobile_->setReadOnly(true);
    picking_ = false;
    refreshButtons();
}

void BookingDialog::doctorPicked()
{
    // "Select" leaves the doctor in Booking as it was.
    if (doctor_->currentIndex() > 0)
        Booking.SelectedDoctorId = SelectedCode(doctor_);
    refreshButtons();
}

void BookingDialog::timeFromPicked()
{
    if (loading())
        return;
    // A From entry is accepted only above the To entry. Otherwise, after the warning, To is made
    // at least entry 1 and From is set one above it: picking From 7 while To is 5 resets From to
    // 4.
    if (timeFrom_->currentIndex() < timeTo_->currentIndex()) {
        Booking.SelectedSlotFrom = Code(timeFrom_);
        refreshButtons();
        return;
    }
    prompts().warning(kFromAfterTo);
    if (timeTo_->currentIndex() <= 0)
        timeTo_->setCurrentIndex(1);
    timeFrom_->setCurrentIndex(timeTo_->currentIndex() - 1);
    timeFrom_->setFocus();
    refreshButtons();
}

void BookingDialog::timeToPicked()
{
    if (loading())
        return;
    if (timeFrom_->currentIndex() < timeTo_->currentIndex()) {
        Booking.SelectedSlotTo = Code(timeTo_);
        refreshButtons();
        return;
    }
    prompts().warning(kToBeforeFrom);
    // If From is the last entry it moves up one, so To can sit below it: with 10 entries, From 9
    // becomes 8 and To becomes 9.
    if (timeFrom_->currentIndex() == timeFrom_->count() - 1)
        timeFrom_->setCurrentIndex(timeFrom_->count() - 2);
    timeTo_->setCurrentIndex(timeFrom_->currentIndex() + 1);
    timeTo_->setFocus();
    refreshButtons();
}

AppointmentEntry BookingDialog::enteredAppointment() const
{
    // The status is stored as the combo index; see fillLists.
    return {Booking.SelectedPatientId, SelectedCode(doctor_), date_->date(), Code(timeFrom_), Code(timeTo_),
            status_->currentIndex()};
}

WalkIn BookingDialog::enteredCaller() const
{
    return {patientName_->text(), SelectedCode(sex_), mobile_->text()};
}

bool BookingDialog::clashesAccepted(const AppointmentEntry& entry, qint64 exceptId)
{
    // A doctor clash refuses the entry outright. For a known patient (id above 0), another
    // appointment of that patient at this time can still be accepted through the question.
    // exceptId is 0 when saving and the opened appointment's id when editing.
    if (DoctorClash(entry, exceptId))
        return refuseWithWarning(timeFrom_, kDoctorClash);
    if (entry.patientId > 0 && PatientClash(entry, Booking.SelectedAppointmentId) && !prompts().question(kPatientClash)) {
        timeFrom_->setFocus();
        return false;
    }
    return true;
}

void BookingDialog::save()
{
    const AppointmentEntry entry = enteredAppointment();
    if (!clashesAccepted(entry, 0))
        return;
    finish(BookAppointment(entry, enteredCaller()));
}

void BookingDialog::edit()
{
    const AppointmentEntry entry = enteredAppointment();
    if (!clashesAccepted(entry, Booking.SelectedAppointmentId))
        return;
    finish(UpdateAppointment(Booking.SelectedAppointmentId, entry, enteredCaller()));
}

void BookingDialog::finish(const BookingResult& result)
{
    // A doctor clash found at store time keeps the dialog open. An appointment deleted meanwhile
    // is reported and the dialog closes. A stored entry keeps its patient id in Booking, which
    // drawBoard's reset keeps as well.
    switch (result.outcome) {
    case BookingResult::Outcome::DoctorClash:
        refuseWithWarning(timeFrom_, kDoctorClash);
        return;
    case BookingResult::Outcome::DeletedMeanwhile:
        SayDeletedMeanwhile();
        break;
    case BookingResult::Outcome::Stored:
        Booking.SelectedPatientId = result.patientId;
        break;
    }
    close();
}

void BookingDialog::followUp()
{
    // Picks the Booked status and stores the entries through save() as a new appointment, so the
    // opened one stays as it was.
    SelectComboItem(status_, 0, QStringLiteral("Booked"));
    save();
}

void BookingDialog::invoice()
{
    // The board's bookingClosed reads this flag and opens the invoice screen.
    Booking.InvoiceRequested = true;
    close();
}

TOVRA_REGISTER_SCREEN(frm_appointments, BookingDialog)

}  // namespace tovra
