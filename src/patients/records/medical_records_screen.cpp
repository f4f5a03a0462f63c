/*
 * Runs the medical records screen: a list of visits, a form for one visit, and a clock that keeps
 * the visit time current while a new visit is entered. reset rebuilds the list from the search
 * field and returns the form to Add mode, and picking a list row loads that visit in Edit mode.
 * The clock stops once a visit is loaded or the user changes the date or time, and Add restarts
 * it. Save, Edit and Delete check the form, write through InsertVisit, UpdateVisit or DeleteVisit,
 * and then reset before telling the outcome.
 */
#include "patients/records/medical_records_screen.h"

#include "app/rights.h"
#include "app/screen_registry.h"
#include "data/formats.h"
#include "data/lookups.h"
#include "data/search_text.h"
#include "data/sql_text.h"
#include "patients/records/reference_viewer.h"
#include "reports/formula_text.h"
#include "reports/report_request.h"
#include "ui/fill.h"
#include "ui/list_grid.h"
#include "ui/notes_box.h"
#include "ui/patient_picker.h"
#include "ui/prompts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

namespace tovra {
namespace {

// This is the report number handed to OpenReport by print.
constexpr int kMedicalRecordReport = 19;
// The time field is refreshed once a second while the clock runs.
constexpr int kClockMs = 1000;

// %1 is the FROM source and %2 an optional name filter. The visit time is selected twice: once as
// "Visited Time" for the formatted column, and once as the raw rx_visited_time that loadVisit
// reads back.
const QString kVisitList = QStringLiteral(
    "select a.rxId as rxid, b.patientid as patientid, c.empId as empid, a.rx_disease as rx_disease, "
    "a.rx_visited_time as \"Visited Time\", "
    "b.patient_firstname || ' ' || b.patient_lastname as \"Patient Name\", "
    "c.emp_firstname || ' ' || c.emp_lastname as \"Doctor Name\", a.rx_complaints as Complaints, "
    "a.rx_tests as Tests, a.rx_results as Results, a.rx_treats as Treatments, "
    "a.rx_pres as Prescription, a.rx_diagnosis as Diagnosis, '' as \"Disease Name\", "
    "a.rx_visited_time as rx_visited_time "
    "from %1, employees c "
    "where a.rx_patient = b.patientid and a.rx_doctor = c.empId%2 "
    "order by a.rx_visited_time desc");
/// Every visit: walked newest first along the index of visit times.
const QString kAllVisits = QStringLiteral("rx a, patient_details b");
/// The visits of the patients whose names match: the patients are found first (a cross
/// join keeps that order on SQLite), then their visits by the patient index, instead of
/// testing the name of every visit's patient.
const QString kMatchingVisits = QStringLiteral("patient_details b cross join rx a");
// The bound value for this like test comes from PatientSearchPattern in showVisitList.
const QString kVisitNameFilter = QStringLiteral(" and b.patient_search like ?") + kLikeEscape;

QString Trimmed(const NotesBox* box)
{
    return box->text().trimmed();
}

}  // namespace

MedicalRecordsScreen::MedicalRecordsScreen() : EntryScreen(QStringLiteral("Patient Medical Records"))
{
    createControls();
    layOutControls();
    connectHandlers();
    Guarded([this] {
        FillCombo(cmbDoctor_, kDoctorsLookup, {}, QStringLiteral("Select"));
        reset();
    });
    // The clock starts after the first reset has put the current time in both fields.
    clock_->start(kClockMs);
}

void MedicalRecordsScreen::connectHandlers()
{
    connect(clock_, &QTimer::timeout, this, &MedicalRecordsScreen::tick);
    on(cmbDoctor_, &QComboBox::activated, [this] { refreshButtons(); });
    // Any change to the time stops the clock. tick, reset and loadVisit block this field's signals
    // so that their own writes don't stop it.
    connect(dtpTimeVisited_, &QDateTimeEdit::dateTimeChanged, this, &MedicalRecordsScreen::stopClock);
    // A new date stops the clock and is copied into the time field, which keeps its time of day.
    connect(dtpDateVisited_, &QDateEdit::dateChanged, this, &MedicalRecordsScreen::userChangedDate);
    // Typing in the patient field drops the picked id, so an edited name can't be saved under an
    // earlier patient.
    connect(grdSearch_, &PatientPicker::typed, this, &MedicalRecordsScreen::forgetPatient);
    connect(grdSearch_, &PatientPicker::picked, this, [this](int row) { Guarded([&] { pickPatient(row); }); });
    connect(grdSSearch_, &PatientPicker::picked, this,
            [this](int row) { Guarded([&] { pickSearchPatient(row); }); });
    // Esc empties the field it is pressed in.
    connect(grdSearch_, &PatientPicker::keyPressed, this, [this](int key) {
        if (key == Qt::Key_Escape) {
            grdSearch_->setTextQuietly(QString());
            forgetPatient();
        }
    });
    connect(grdSSearch_, &PatientPicker::keyPressed, this, [this](int key) {
        if (key == Qt::Key_Escape)
            grdSSearch_->setTextQuietly(QString());
    });
    connect(viewer_, &ReferenceViewer::copyRequested, this,
            [this](const QString& selected) { txtDiagnosis_->setPlainText(selected); });
}

// The form is complete only when a patient is picked and a real doctor, code above 0, is chosen.
bool MedicalRecordsScreen::fieldsComplete() const
{
    return patientId_ > 0 && SelectedCode(cmbDoctor_) > 0;
}

void MedicalRecordsScreen::reset()
{
    {
        const Loading resetting(*this);
        // The list is reloaded first, filtered by whatever the search field holds.
        showVisitList();
        rxId_ = 0;
        grdSearch_->setTextQuietly(QString());
        patientId_ = 0;
        cmbDoctor_->setCurrentIndex(0);
        for (NotesBox* box : {txtComplaints_, txtTests_, txtResults_, txtTreatments_, txtPrescription_, txtDiagnosis_})
            box->clear();
        diseaseCode_ = 0;
        // The blockers keep these writes from reaching stopClock and userChangedDate.
        const QSignalBlocker quietDate(dtpDateVisited_);
        const QSignalBlocker quietTime(dtpTimeVisited_);
        const QDateTime now = QDateTime::currentDateTime();
        dtpDateVisited_->setDate(now.date());
        dtpTimeVisited_->setDateTime(now);
        grdSSearch_->setTextQuietly(QString());
        // With no loaded visit, print sends the report without a patient selection.
        printPatientId_ = 0;
        setMode(Mode::Add);
    }
    // The button rule is applied only after the Loading scope has closed.
    applyButtonRule();
}

void MedicalRecordsScreen::showVisitList()
{
    const QString name = txtSPatientName_->text().trimmed();
    GridQuery list;
    // An empty search walks every visit; a name swaps in the join that finds matching patients
    // first and adds the filter.
    list.sql = name.isEmpty() ? kVisitList.arg(kAllVisits, QString())
                              : kVisitList.arg(kMatchingVisits, kVisitNameFilter);
    if (!name.isEmpty())
        list.binds = {PatientSearchPattern(name, PatientSearchParts::Name)};
    list.header = QStringLiteral("No|Rx Id|Patient Id|Doctor Id|Disease Id|Visited|Patient Name|Doctor Name|"
                                 "Complaints|Tests|Results|Treatments|Prescription|Diagnosis|Disease Name|"
                                 "rx_visited_time");
    // The ID columns and the raw visit time get width 0, leaving them readable through value() but
    // not wide on screen.
    list.widths = QStringLiteral("500|0|0|0|0|2800|2000|1500|1500|1500|1500|1500|1500|1500|1500|0");
    list.formats = {{QStringLiteral("Visited Time"), CellFormat::DateTime}};
    FillGrid(grdRx_, list, RowCounting::AsScrolled);
}

void MedicalRecordsScreen::loadVisit(int row)
{
    const qint64 id = grdRx_->value(row, QStringLiteral("rxid")).toLongLong();
    // A row without a visit ID clears the form instead of loading.
    if (id <= 0) {
        reset();
        return;
    }
    // The clock is stopped first so that the stored time is not overwritten by the next tick.
    stopClock();
    {
        const Loading loading(*this);
        rxId_ = id;
        patientId_ = grdRx_->value(row, QStringLiteral("patientid")).toLongLong();
        printPatientId_ = patientId_;
        SelectComboItem(cmbDoctor_, grdRx_->value(row, QStringLiteral("empid")).toLongLong());
        // A doctor missing from the list leaves no selection; index 0 then shows Select, and
        // checksPass refuses the visit.
        if (cmbDoctor_->currentIndex() < 0)
            cmbDoctor_->setCurrentIndex(0);
        // The stored time itself, not the list's text of it, so an Edit keeps it to the second.
        const QDateTime visited = DateTimeFromDb(grdRx_->value(row, QStringLiteral("rx_visited_time")));
        const QSignalBlocker quietDate(dtpDateVisited_);
        const QSignalBlocker quietTime(dtpTimeVisited_);
        dtpDateVisited_->setDate(visited.date());
        dtpTimeVisited_->setDateTime(visited);
        diseaseCode_ = grdRx_->value(row, QStringLiteral("rx_disease")).toLongLong();
        grdSearch_->setTextQuietly(grdRx_->value(row, QStringLiteral("Patient Name")).toString());
        const std::pair<NotesBox*, const char*> notes[] = {
            {txtComplaints_, "Complaints"}, {txtTests_, "Tests"},
            {txtResults_, "Results"},       {txtTreatments_, "Treatments"},
            {txtPrescription_, "Prescription"}, {txtDiagnosis_, "Diagnosis"}};
        for (const auto& [box, column] : notes)
            box->setPlainText(grdRx_->value(row, QLatin1String(column)).toString().trimmed());
        setMode(Mode::Edit);
    }
    applyButtonRule();
}

void MedicalRecordsScreen::forgetPatient()
{
    patientId_ = 0;
    refreshButtons();
}

void MedicalRecordsScreen::pickPatient(int row)
{
    // A negative row, or a row without an ID, changes nothing.
    const qint64 id = row >= 0 ? grdSearch_->value(row, QStringLiteral("patientid")).toLongLong() : 0;
    if (id <= 0)
        return;
    {
        const Loading loading(*this);
        grdSearch_->setTextQuietly(grdSearch_->value(row, QStringLiteral("Patient Name")).toString());
        patientId_ = id;
    }
    applyButtonRule();
}

void MedicalRecordsScreen::pickSearchPatient(int row)
{
    const qint64 id = row >= 0 ? grdSSearch_->value(row, QStringLiteral("patientid")).toLongLong() : 0;
    if (id <= 0)
        return;
    grdSSearch_->setTextQuietly(grdSSearch_->value(row, QStringLiteral("Patient Name")).toString());
    // reset reloads the list filtered by the name just set. Because the list is newest first, the
    // first row of this patient is their latest visit, which is loaded; if none is found, the form
    // stays empty.
    reset();
    for (int visit = 0; visit < grdRx_->recordCount(); ++visit) {
        if (grdRx_->value(visit, QStringLiteral("patientid")).toLongLong() == id) {
            loadVisit(visit);
            return;
        }
    }
}

// The date field is left untouched, and the blocker keeps the update from stopping the clock.
void MedicalRecordsScreen::tick()
{
    const QSignalBlocker quiet(dtpTimeVisited_);
    dtpTimeVisited_->setDateTime(QDateTime::currentDateTime());
}

void MedicalRecordsScreen::stopClock()
{
    clock_->stop();
}

void MedicalRecordsScreen::userChangedDate()
{
    stopClock();
    const QSignalBlocker quiet(dtpTimeVisited_);
    dtpTimeVisited_->setDate(dtpDateVisited_->date());
}

VisitRecord MedicalRecordsScreen::enteredVisit() const
{
    VisitRecord visit;
    visit.patient = patientId_;
    visit.doctor = SelectedCode(cmbDoctor_);
    visit.complaints = Trimmed(txtComplaints_);
    visit.tests = Trimmed(txtTests_);
    visit.results = Trimmed(txtResults_);
    visit.treatments = Trimmed(txtTreatments_);
    visit.prescription = Trimmed(txtPrescription_);
    visit.diagnosis = Trimmed(txtDiagnosis_);
    visit.disease = diseaseCode_;
    // The time field carries the date too, since userChangedDate copies the date into it.
    visit.visited = dtpTimeVisited_->dateTime();
    return visit;
}

bool MedicalRecordsScreen::checksPass()
{
    // refuse is returned, so the first missing field stops the check.
    if (patientId_ <= 0)
        return refuse(txtPatientName_, QStringLiteral("Select the Patient Name"));
    if (SelectedCode(cmbDoctor_) <= 0)
        return refuse(cmbDoctor_, QStringLiteral("Select the Doctor"));
    return true;
}

void MedicalRecordsScreen::save()
{
    if (!checksPass())
        return;
    // The form is reset after the insert, and only then is success reported.
    InsertVisit(enteredVisit());
    reset();
    prompts().information(QStringLiteral("Stored successfully"));
}

void MedicalRecordsScreen::edit()
{
    if (!checksPass())
        return;
    // A false result means the visit was deleted meanwhile; the form is reset in either case.
    const bool stored = UpdateVisit(rxId_, enteredVisit());
    reset();
    if (!stored)
        return SayDeletedMeanwhile();
    prompts().information(QStringLiteral("Edited successfully"));
}

void MedicalRecordsScreen::deleteVisit()
{
    // The question is asked before the ID is checked, so with no loaded visit the answer changes
    // nothing.
    if (!prompts().question(QStringLiteral("Are sure to delete?")) || rxId_ <= 0)
        return;
    const bool deleted = DeleteVisit(rxId_);
    reset();
    if (!deleted)
        SayDeletedMeanwhile();
}

void MedicalRecordsScreen::search()
{
    // reset reloads the list filtered by the search field, and an empty result is then announced.
    reset();
    sayWhenEmpty(grdRx_, QStringLiteral("No search results found!!!"));
}

void MedicalRecordsScreen::print()
{
    if (!HasRight(kRightReports)) {
        prompts().information(QStringLiteral("You are not authorised to print the reports"));
        return;
    }
    ReportRequest request;
    request.number = kMedicalRecordReport;
    // A patient is selected only when a visit was loaded; for patient 42 the selection is
    // FormulaField's text followed by =42. Otherwise the report is unfiltered.
    if (printPatientId_ > 0)
        request.selection = FormulaField(QStringLiteral("PATIENT_DETAILS.patientid")) + u'=' +
                            QString::number(printPatientId_);
    OpenReport(request);
}

TOVRA_REGISTER_SCREEN(frm_rx, MedicalRecordsScreen)

}  // namespace tovra
