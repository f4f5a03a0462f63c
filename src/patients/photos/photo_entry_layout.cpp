// Builds the controls of the photo screen and lays them out: the photo's fields, picture
// and buttons above, the search frame beside them, the photo list below.

#include "patients/photos/photo_entry_screen.h"

#include "ui/list_grid.h"
#include "ui/patient_picker.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra {
namespace {

// Maximum length of the notes box; the caption beside the box repeats this number as text, so the
// two need changing together.
constexpr int kNotesLength = 20;
// With scaled contents the picture is stretched to fill this 200 by 150 box, whatever its own
// proportions.
constexpr QSize kPictureSize(200, 150);
// Minimum height in pixels of the photo list, which otherwise takes all the screen's spare height.
constexpr int kListHeight = 200;

// Both pickers on this screen use this query; unlike the patient file's search picker it lists
// only patients with a file number and sets matchesFileNumber to false. Its Name column is what
// pickPatient and pickSearchPatient copy into the box.
PatientPickerQuery PhotoPickerQuery()
{
    return {.columns = QStringLiteral("patientid, patient_firstname || ' ' || patient_lastname as Name, "
                                      "patient_mobileno as Mobile"),
            .condition = QStringLiteral("patient_regno is not null"),
            .header = QStringLiteral("No|Patient Id|Patine Name|Mobile"),
            .widths = QStringLiteral("400|0|2000|1000"),
            .matchesFileNumber = false};
}

}  // namespace

void PhotoEntryScreen::createControls()
{
    fraPhoto_ = new QGroupBox(this);
    fraPhoto_->setObjectName(QStringLiteral("fra_Photo"));
    txtPatient_ = textBox(QStringLiteral("txt_Patient"));
    grdPatient_ = new PatientPicker(txtPatient_, PhotoPickerQuery(), this);
    grdPatient_->setObjectName(QStringLiteral("grd_Patient"));
    dtpDate_ = new QDateEdit(this);
    dtpDate_->setObjectName(QStringLiteral("dtp_Date"));
    dtpDate_->setLocale(QLocale::c());
    dtpDate_->setDisplayFormat(QStringLiteral("MMM dd, yyyy"));
    dtpDate_->setCalendarPopup(true);
    // Notes is the only box given a length limit; txtPatient_ and txtSPatient_ take the helper's
    // defaults.
    txtNotes_ = textBox(QStringLiteral("txt_Notes"), {.maxLength = kNotesLength});
    imgPhoto_ = new QLabel(this);
    imgPhoto_->setObjectName(QStringLiteral("img_Photo"));
    imgPhoto_->setFixedSize(kPictureSize);
    imgPhoto_->setScaledContents(true);
    // The box frame outlines the picture area even when no picture is shown.
    imgPhoto_->setFrameShape(QFrame::Box);

    cmdAdd_ = button(QStringLiteral("cmd_Add"), QStringLiteral("Add"), &PhotoEntryScreen::reset);
    cmdModify_ = button(QStringLiteral("cmd_Modify"), QStringLiteral("Edit"), &PhotoEntryScreen::edit);
    cmdSave_ = button(QStringLiteral("cmd_Save"), QStringLiteral("Save"), &PhotoEntryScreen::save);
    cmdDelete_ = button(QStringLiteral("cmd_Delete"), QStringLiteral("Delete"), &PhotoEntryScreen::deletePhoto);
    cmdViewPhoto_ = button(QStringLiteral("cmd_ViewPhoto"), QStringLiteral("View Photo"), &PhotoEntryScreen::viewPhotos);
    cmdUpload_ = button(QStringLiteral("cmd_Upload"), QStringLiteral("Upload"), &PhotoEntryScreen::upload);
    cmdClear_ = button(QStringLiteral("cmd_Clear"), QStringLiteral("Clear"), &PhotoEntryScreen::clear);
    setModeButtons({cmdSave_}, {cmdModify_, cmdDelete_, cmdViewPhoto_});

    fraSearch_ = new QGroupBox(QStringLiteral("Search"), this);
    fraSearch_->setObjectName(QStringLiteral("fra_Search"));
    txtSPatient_ = textBox(QStringLiteral("txt_s_Patient"));
    grdSPatient_ = new PatientPicker(txtSPatient_, PhotoPickerQuery(), this);
    grdSPatient_->setObjectName(QStringLiteral("grd_s_Patient"));
    cmdSearch_ = button(QStringLiteral("cmd_Search"), QStringLiteral("Search"), &PhotoEntryScreen::search);

    // Only a row callback is given: a clicked row goes to loadPhoto, which fills the fields when
    // the row carries a positive patient id.
    grdPatientPhoto_ = grid(QStringLiteral("grd_PatientPhoto"), [this](int row) { loadPhoto(row); });
}

void PhotoEntryScreen::layOutControls()
{
    auto* fields = new QGridLayout;
    fields->addWidget(requiredCaption(QStringLiteral("Patient")), 0, 0);
    // The patient box spans two columns, as wide as the notes box plus its length caption.
    fields->addWidget(txtPatient_, 0, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Date")), 1, 0);
    fields->addWidget(dtpDate_, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Notes")), 2, 0);
    fields->addWidget(txtNotes_, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("(Max. 20 Charecters)")), 2, 2);
    fields->addWidget(new QLabel(QStringLiteral("Image")), 3, 0, Qt::AlignTop);
    fields->addWidget(imgPhoto_, 3, 1, 1, 2);
    auto* pictureButtons = new QHBoxLayout;
    pictureButtons->addWidget(cmdUpload_);
    pictureButtons->addWidget(cmdClear_);
    pictureButtons->addStretch();
    fields->addLayout(pictureButtons, 4, 1, 1, 2);
    // Column 3 is empty and takes all extra width, so the fields keep their natural width at the
    // left of the frame.
    fields->setColumnStretch(3, 1);
    fraPhoto_->setLayout(fields);

    auto* searchFields = new QGridLayout(fraSearch_);
    searchFields->addWidget(new QLabel(QStringLiteral("Patient")), 0, 0);
    searchFields->addWidget(txtSPatient_, 0, 1);
    searchFields->addWidget(cmdSearch_, 1, 1, Qt::AlignRight);
    // Empty row 2 absorbs spare height, keeping the search box and button at the top of the frame.
    searchFields->setRowStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdAdd_, cmdModify_, cmdSave_, cmdDelete_, cmdViewPhoto_})
        buttons->addWidget(b);
    buttons->addStretch();

    auto* entry = new QVBoxLayout;
    entry->addWidget(fraPhoto_);
    entry->addLayout(buttons);
    auto* upper = new QHBoxLayout;
    // Entry and search share spare width three to two; the search frame stays at the top instead
    // of stretching to the entry's height.
    upper->addLayout(entry, 3);
    upper->addWidget(fraSearch_, 2, Qt::AlignTop);

    auto* screen = new QVBoxLayout;
    screen->addLayout(upper);
    // The photo list below takes all spare height with stretch 1.
    screen->addWidget(grdPatientPhoto_, 1);
    grdPatientPhoto_->setMinimumHeight(kListHeight);
    setScreenLayout(screen);
}

}  // namespace tovra
