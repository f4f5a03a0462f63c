// Builds the controls of the medical records screen and lays them out: the visit's fields
// and buttons with the search frame on the left, the disease classification on the right,
// the list of visits below.

#include "patients/records/medical_records_screen.h"

#include "patients/records/reference_viewer.h"
#include "ui/list_grid.h"
#include "ui/notes_box.h"
#include "ui/patient_picker.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra {
namespace {

// This is the length limit for every notes box; the Diagnosis caption repeats the same 255.
constexpr int kNoteLength = 255;
constexpr int kListHeight = 160;

// Both patient fields use this query, which offers only patients that have a file number. The
// header has one more entry than the columns, the leading No, and the widths follow the header,
// giving Patient Id width 0.
PatientPickerQuery RecordsPickerQuery()
{
    return {.columns = QStringLiteral("patientid, patient_firstname || ' ' || patient_lastname as \"Patient Name\", "
                                      "patient_mobileno as \"Mobile#\", patient_regno as \"File#\""),
            .condition = QStringLiteral("patient_regno is not null"),
            .header = QStringLiteral("No|Patient Id|Patient Name|Mobile#|File#"),
            .widths = QStringLiteral("500|0|2000|1500|1500")};
}

QLabel* Caption(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

void MedicalRecordsScreen::createControls()
{
    // A patient picked in this field supplies the patient of the visit being entered.
    txtPatientName_ = textBox(QStringLiteral("txt_PatientName"));
    grdSearch_ = new PatientPicker(txtPatientName_, RecordsPickerQuery(), this);
    grdSearch_->setObjectName(QStringLiteral("grd_Search"));
    cmbDoctor_ = dropDown(QStringLiteral("cmb_Doctor"));
    dtpDateVisited_ = new QDateEdit(this);
    dtpDateVisited_->setObjectName(QStringLiteral("dtp_DateVisited"));
    // The C locale keeps the MMM month name and the AP marker the same under any system locale.
    dtpDateVisited_->setLocale(QLocale::c());
    dtpDateVisited_->setDisplayFormat(QStringLiteral("MMM dd, yyyy"));
    dtpDateVisited_->setCalendarPopup(true);
    // This field holds the full date and time. It is the value entered as the visit time, and the
    // clock keeps it current.
    dtpTimeVisited_ = new QDateTimeEdit(this);
    dtpTimeVisited_->setObjectName(QStringLiteral("dtp_TimeVisited"));
    dtpTimeVisited_->setLocale(QLocale::c());
    dtpTimeVisited_->setDisplayFormat(QStringLiteral("MMM dd, yyyy hh:mm:ss AP"));
    const auto notes = [this](const QString& name) {
        auto* box = new NotesBox(kNoteLength, this);
        box->setObjectName(name);
        return box;
    };
    txtComplaints_ = notes(QStringLiteral("txt_Complaints"));
    txtTests_ = notes(QStringLiteral("txt_Tests"));
    txtResults_ = notes(QStringLiteral("txt_Results"));
    txtTreatments_ = notes(QStringLiteral("txt_Treatments"));
    txtPrescription_ = notes(QStringLiteral("txt_Prescription"));
    txtDiagnosis_ = notes(QStringLiteral("txt_Diagnosis"));

    // Add clears the form and restarts clock_ with its last interval, so the time field follows
    // the current time again after a loaded visit stopped it.
    cmdAdd_ = button(QStringLiteral("cmd_Add"), QStringLiteral("Add"), [this] {
        reset();
        clock_->start();
    });
    cmdModify_ = button(QStringLiteral("cmd_modify"), QStringLiteral("Edit"), &MedicalRecordsScreen::edit);
    cmdSave_ = button(QStringLiteral("cmd_save"), QStringLiteral("Save"), &MedicalRecordsScreen::save);
    cmdDelete_ = button(QStringLiteral("cmd_delete"), QStringLiteral("Delete"), &MedicalRecordsScreen::deleteVisit);
    cmdView_ = button(QStringLiteral("cmd_view"), QStringLiteral("Print"), &MedicalRecordsScreen::print);
    setModeButtons({cmdSave_}, {cmdModify_, cmdDelete_});

    fraSearch_ = new QGroupBox(QStringLiteral("Search"), this);
    fraSearch_->setObjectName(QStringLiteral("fra_Search"));
    txtSPatientName_ = textBox(QStringLiteral("txt_S_PatientName"));
    // This second picker belongs to the search frame; its text filters the visit list.
    grdSSearch_ = new PatientPicker(txtSPatientName_, RecordsPickerQuery(), this);
    grdSSearch_->setObjectName(QStringLiteral("grd_S_Search"));
    cmdSearch_ = button(QStringLiteral("cmd_search"), QStringLiteral("Search"), &MedicalRecordsScreen::search);

    viewer_ = new ReferenceViewer(this);
    // Picking a row of the visit list loads that visit, and the second callback calls reset.
    grdRx_ = grid(QStringLiteral("grd_Rx"), [this](int row) { loadVisit(row); }, [this] { reset(); });
    // The clock is created here but started by the screen's constructor.
    clock_ = new QTimer(this);
    clock_->setObjectName(QStringLiteral("tmr_Clock"));
}

void MedicalRecordsScreen::layOutControls()
{
    auto* fields = new QGridLayout;
    // Patient and Doctor use the required caption, and they are the two fields checksPass insists
    // on.
    fields->addWidget(requiredCaption(QStringLiteral("Patient Name")), 0, 0);
    fields->addWidget(txtPatientName_, 0, 1);
    fields->addWidget(requiredCaption(QStringLiteral("Doctor")), 0, 2);
    fields->addWidget(cmbDoctor_, 0, 3);
    fields->addWidget(Caption(QStringLiteral("Date")), 1, 0);
    fields->addWidget(dtpDateVisited_, 1, 1);
    fields->addWidget(Caption(QStringLiteral("Time")), 1, 2);
    fields->addWidget(dtpTimeVisited_, 1, 3);
    // The six notes in two columns of caption and box.
    const std::pair<const char*, NotesBox*> notes[] = {
        {"Complaints", txtComplaints_}, {"Tests Conducted", txtTests_},
        {"Results", txtResults_},       {"Treatments", txtTreatments_},
        {"Prescription", txtPrescription_}, {"Diagnosis", txtDiagnosis_}};
    // Each pair fills row 2 + cell/2, with the caption at column (cell%2)*2 and the box beside it.
    // For example, Treatments, cell 3, goes to row 3, with its caption at column 2 and its box at
    // column 3.
    int cell = 0;
    for (const auto& [caption, box] : notes) {
        const int row = 2 + cell / 2;
        const int column = (cell % 2) * 2;
        auto* captionBox = new QVBoxLayout;
        captionBox->addWidget(Caption(QLatin1String(caption)));
        // Only Diagnosis shows the length limit under its caption.
        if (box == txtDiagnosis_)
            captionBox->addWidget(Caption(QStringLiteral("(Max 255 Characters)")));
        captionBox->addStretch();
        fields->addLayout(captionBox, row, column);
        fields->addWidget(box, row, column + 1);
        ++cell;
    }
    // Only the two input columns widen with the window, so the captions stay at their natural
    // width.
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdAdd_, cmdModify_, cmdSave_, cmdDelete_, cmdView_})
        buttons->addWidget(b);
    buttons->addStretch();

    auto* searchRow = new QHBoxLayout(fraSearch_);
    searchRow->addWidget(Caption(QStringLiteral("Patient Name")));
    searchRow->addWidget(txtSPatientName_, 1);
    searchRow->addWidget(cmdSearch_);

    auto* entry = new QVBoxLayout;
    entry->addLayout(fields);
    entry->addLayout(buttons);
    entry->addWidget(fraSearch_);

    auto* upper = new QHBoxLayout;
    // The entry side takes three parts of the width and the viewer two.
    upper->addLayout(entry, 3);
    upper->addWidget(viewer_, 2);

    auto* screen = new QVBoxLayout;
    screen->addLayout(upper);
    // The visit list takes all spare height and never shrinks below kListHeight.
    screen->addWidget(grdRx_, 1);
    grdRx_->setMinimumHeight(kListHeight);
    setScreenLayout(screen);
}

}  // namespace tovra
