// Builds the controls of the patient file and lays them out.

#include "patients/patient_registration.h"

#include "patients/patient_search.h"
#include "ui/list_grid.h"
#include "ui/patient_picker.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tovra {
namespace {

// Side in pixels of the square photo label, which keeps this fixed size whatever the window's
// size.
constexpr int kPhotoSide = 150;
// Minimum height in pixels of the patient list; the list also takes all spare vertical space, so
// this only matters when the window is short.
constexpr int kListHeight = 240;

/// The entry boxes select their text when they get the focus.
constexpr BoxRules kTyped{.selectOnFocus = true};
// Differs from kTyped only in the keys field; it is used for the patient's phone, fax and mobile
// boxes, while the employer's phone box keeps kTyped.
constexpr BoxRules kPhoneTyped{.keys = KeyKind::PhoneNumber, .selectOnFocus = true};

}  // namespace

// Creates every control and stores it in its member, parented to this screen or to one of the two
// group boxes; layOutControls dereferences these members, so this must run before it.
void PatientRegistration::createControls()
{
    cmbTitle_ = dropDown(QStringLiteral("cmb_Title"));
    txtFirstName_ = textBox(QStringLiteral("txt_FirstName"), kTyped);
    txtLastName_ = textBox(QStringLiteral("txt_LastName"), kTyped);
    txtFileNo_ = textBox(QStringLiteral("txt_FileNo"), kTyped);
    cmbSex_ = dropDown(QStringLiteral("cmb_Sex"));
    dtpDob_ = new QDateEdit(this);
    dtpDob_->setObjectName(QStringLiteral("dtp_DOB"));
    // The C locale keeps the MMM month abbreviation in English whatever the system language.
    dtpDob_->setLocale(QLocale::c());
    dtpDob_->setDisplayFormat(QStringLiteral("MMM dd, yyyy"));
    dtpDob_->setCalendarPopup(true);
    cmbNationality_ = dropDown(QStringLiteral("cmb_Nationality"));
    cmbDoctor_ = dropDown(QStringLiteral("cmb_Doctor"));
    txtPhone_ = textBox(QStringLiteral("txt_Phone"), kPhoneTyped);
    txtFax_ = textBox(QStringLiteral("txt_Fax"), kPhoneTyped);
    cmbInsurance_ = dropDown(QStringLiteral("cmb_Insurance"));
    txtMobile_ = textBox(QStringLiteral("txt_Mobile"), kPhoneTyped);
    txtEmail_ = textBox(QStringLiteral("txt_Email"), kTyped);
    txtInsuranceNo_ = textBox(QStringLiteral("txt_InsuranceNo"), kTyped);
    txtAddress_ = textBox(QStringLiteral("txt_Address"), kTyped);
    txtCity_ = textBox(QStringLiteral("txt_City"), kTyped);
    // Comments, state and employer address get their own limits of 250, 100 and 200 characters;
    // the other text boxes take kTyped, which sets no maxLength.
    txtComments_ = textBox(QStringLiteral("txt_Comments"), {.maxLength = 250, .selectOnFocus = true});
    txtState_ = textBox(QStringLiteral("txt_State"), {.maxLength = 100, .selectOnFocus = true});
    txtZip_ = textBox(QStringLiteral("txt_Zip"), kTyped);
    lstDisease_ = new QListWidget(this);
    lstDisease_->setObjectName(QStringLiteral("lst_Disease"));
    cmbCountry_ = dropDown(QStringLiteral("cmb_Country"));
    cmbReferedBy_ = dropDown(QStringLiteral("cmb_ReferedBy"));
    txtEmployer_ = textBox(QStringLiteral("txt_Employer"), kTyped);
    txtEmpOccupation_ = textBox(QStringLiteral("txt_Emp_Occupation"), kTyped);
    txtEmpPhone_ = textBox(QStringLiteral("txt_Emp_Phone"), kTyped);
    txtEmpAddress_ = textBox(QStringLiteral("txt_Emp_Address"), {.maxLength = 200, .selectOnFocus = true});
    txtEmpZip_ = textBox(QStringLiteral("txt_Emp_Zip"), kTyped);
    txtEmpCity_ = textBox(QStringLiteral("txt_Emp_City"), kTyped);

    framePhoto_ = new QGroupBox(QStringLiteral("Patient Photo"), this);
    imgPhoto_ = new QLabel(framePhoto_);
    imgPhoto_->setObjectName(QStringLiteral("img_Photo"));
    imgPhoto_->setFixedSize(kPhotoSide, kPhotoSide);
    imgPhoto_->setAlignment(Qt::AlignCenter);

    // Each button is given the member function it runs as its third argument; Add resets the form
    // rather than calling a separate add method.
    cmbAdd_ = button(QStringLiteral("cmb_Add"), QStringLiteral("Add"), &PatientRegistration::resetPatientForm);
    cmdModify_ = button(QStringLiteral("cmd_Modify"), QStringLiteral("Edit"), &PatientRegistration::edit);
    cmdSave_ = button(QStringLiteral("cmd_Save"), QStringLiteral("Save"), &PatientRegistration::save);
    cmdDelete_ = button(QStringLiteral("cmd_Delete"), QStringLiteral("Delete"), &PatientRegistration::deletePatient);
    cmdUpload_ = button(QStringLiteral("cmd_upload"), QStringLiteral("Upload"), &PatientRegistration::upload);
    cmbClear_ = button(QStringLiteral("cmb_Clear"), QStringLiteral("Clear"), &PatientRegistration::clearPhoto);
    cmdReport_ = button(QStringLiteral("cmd_Report"), QStringLiteral("Print List"), &PatientRegistration::printList);
    cmdView_ = button(QStringLiteral("cmd_View"), QStringLiteral("Print Patient"), &PatientRegistration::printPatient);
    cmdEmail_ = button(QStringLiteral("cmd_Email"), QStringLiteral("Email"), &PatientRegistration::email);
    setModeButtons({cmdSave_}, {cmdModify_, cmdEmail_, cmdView_});

    // The first lambda receives the clicked row's index and loads that patient; the second resets
    // the form.
    grdPatient_ = grid(QStringLiteral("grd_Patient"), [this](int row) { loadPatient(row); },
                       [this] { resetPatientForm(); });

    frameSearch_ = new QGroupBox(QStringLiteral("Search"), this);
    frameSearch_->setObjectName(QStringLiteral("frame_Search"));
    txtSPatient_ = new QLineEdit(frameSearch_);
    txtSPatient_->setObjectName(QStringLiteral("txt_s_Patient"));
    // The picker is bound to txtSPatient_ with PatientSearchPickerQuery, which shows name, mobile
    // and file number and sets matchesFileNumber, unlike the photo screen's pickers.
    grdSPatient_ = new PatientPicker(txtSPatient_, PatientSearchPickerQuery(), this);
    grdSPatient_->setObjectName(QStringLiteral("grd_s_Patient"));
    cmbSDoctor_ = dropDown(QStringLiteral("cmb_s_Doctor"));
    cmbSInsurance_ = dropDown(QStringLiteral("cmb_s_Insurance"));
    optAll_ = new QRadioButton(QStringLiteral("All"), this);
    optAll_->setObjectName(QStringLiteral("optAll"));
    // enteredSearch maps any state with neither Male nor Female checked to PatientSearch::AnySex,
    // so a first search passes AnySex (0).
    optAll_->setChecked(true);
    optMale_ = new QRadioButton(QStringLiteral("Male"), this);
    optMale_->setObjectName(QStringLiteral("optMale"));
    optFemale_ = new QRadioButton(QStringLiteral("Female"), this);
    optFemale_->setObjectName(QStringLiteral("optFemale"));
    // printList reads its current index through PatientListReportNumber: index 1 picks the Doctor
    // grouping's report 22, and an index outside the seven groupings, such as -1 with nothing
    // chosen, falls back to the first, 20.
    cmbGroupBy_ = dropDown(QStringLiteral("cmb_GroupBy"));
    cmdSearch_ = button(QStringLiteral("cmd_search"), QStringLiteral("Search"), &PatientRegistration::search);
}

void PatientRegistration::layOutControls()
{
    // No parent here: the grid becomes owned by entry once added to it further down.
    auto* fields = new QGridLayout;
    // Three columns of caption and field pairs, filled row by row.
    int cell = 0;
    // Each call fills the next cell: row cell / 3, caption column (cell % 3) * 2, field one column
    // right. Cell 4 (Sex) lands in row 1, columns 2 and 3; the 27 pairs fill nine full rows, the
    // last, employer city, at row 8, columns 4 and 5.
    const auto add = [&](QWidget* caption, QWidget* field) {
        fields->addWidget(caption, cell / 3, (cell % 3) * 2);
        fields->addWidget(field, cell / 3, (cell % 3) * 2 + 1);
        ++cell;
    };
    add(new QLabel(QStringLiteral("Title")), cmbTitle_);
    add(requiredCaption(QStringLiteral("First Name")), txtFirstName_);
    add(requiredCaption(QStringLiteral("Last Name")), txtLastName_);
    add(requiredCaption(QStringLiteral("File #")), txtFileNo_);
    add(requiredCaption(QStringLiteral("Sex")), cmbSex_);
    add(new QLabel(QStringLiteral("Date of Birth")), dtpDob_);
    add(new QLabel(QStringLiteral("Nationality")), cmbNationality_);
    add(requiredCaption(QStringLiteral("Doctor")), cmbDoctor_);
    add(new QLabel(QStringLiteral("Phone #")), txtPhone_);
    add(new QLabel(QStringLiteral("Fax #")), txtFax_);
    add(requiredCaption(QStringLiteral("Insurance Company")), cmbInsurance_);
    add(requiredCaption(QStringLiteral("Mobile #")), txtMobile_);
    add(new QLabel(QStringLiteral("Email")), txtEmail_);
    add(requiredCaption(QStringLiteral("Insurance #"), &lblInsMandatory_), txtInsuranceNo_);
    // Must follow the add call, which hands lblInsMandatory_'s address to requiredCaption; naming
    // the label needs that member already set.
    lblInsMandatory_->setObjectName(QStringLiteral("lbl_InsMandatory"));
    add(new QLabel(QStringLiteral("Address")), txtAddress_);
    add(new QLabel(QStringLiteral("City")), txtCity_);
    add(new QLabel(QStringLiteral("Medication Using")), txtComments_);
    add(new QLabel(QStringLiteral("State/Province")), txtState_);
    add(new QLabel(QStringLiteral("Zip/Postal Code ")), txtZip_);
    add(new QLabel(QStringLiteral("Country")), cmbCountry_);
    add(new QLabel(QStringLiteral("Referral")), cmbReferedBy_);
    add(new QLabel(QStringLiteral("Employer Name")), txtEmployer_);
    add(new QLabel(QStringLiteral("Occupation")), txtEmpOccupation_);
    add(new QLabel(QStringLiteral("Phone #")), txtEmpPhone_);
    add(new QLabel(QStringLiteral("Address")), txtEmpAddress_);
    add(new QLabel(QStringLiteral("Zip/Postal Code")), txtEmpZip_);
    add(new QLabel(QStringLiteral("City")), txtEmpCity_);

    auto* diseases = new QVBoxLayout;
    diseases->addWidget(new QLabel(QStringLiteral("Disease")));
    diseases->addWidget(lstDisease_);

    // Installs the layout on framePhoto_ itself, so the photo and its two buttons sit inside the
    // group box border; the search grid below does the same with frameSearch_.
    auto* photo = new QVBoxLayout(framePhoto_);
    photo->addWidget(imgPhoto_);
    auto* photoButtons = new QHBoxLayout;
    photoButtons->addWidget(cmdUpload_);
    photoButtons->addWidget(cmbClear_);
    photo->addLayout(photoButtons);

    auto* sexes = new QGroupBox(QStringLiteral(" Sex "), frameSearch_);
    auto* sexRow = new QHBoxLayout(sexes);
    // Moving the three options into the sexes box makes them siblings with no other radio buttons,
    // so Qt's automatic exclusivity keeps only one of them checked at a time.
    for (QRadioButton* option : {optAll_, optMale_, optFemale_}) {
        option->setParent(sexes);
        sexRow->addWidget(option);
    }
    auto* searchFields = new QGridLayout(frameSearch_);
    searchFields->addWidget(new QLabel(QStringLiteral("Patient")), 0, 0);
    searchFields->addWidget(txtSPatient_, 0, 1);
    searchFields->addWidget(new QLabel(QStringLiteral("Doctor")), 1, 0);
    searchFields->addWidget(cmbSDoctor_, 1, 1);
    searchFields->addWidget(new QLabel(QStringLiteral("Insurance")), 2, 0);
    searchFields->addWidget(cmbSInsurance_, 2, 1);
    searchFields->addWidget(sexes, 3, 0, 1, 2);
    searchFields->addWidget(new QLabel(QStringLiteral("Group By")), 4, 0);
    searchFields->addWidget(cmbGroupBy_, 4, 1);
    searchFields->addWidget(cmdSearch_, 5, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmbAdd_, cmdModify_, cmdSave_, cmdDelete_, cmdReport_, cmdView_, cmdEmail_})
        buttons->addWidget(b);
    // QLabel's default text format detects the span and renders it as rich text, giving the red
    // asterisk.
    auto* note = new QLabel(QStringLiteral("Note <span style=\"color:red\">*</span> Necessary Field"));
    // The stretch after the seven buttons keeps them packed at the left.
    buttons->addStretch();

    auto* upper = new QHBoxLayout;
    auto* entry = new QVBoxLayout;
    entry->addLayout(fields);
    entry->addLayout(buttons);
    // The note is right-aligned under the buttons, in the same column as the fields.
    entry->addWidget(note, 0, Qt::AlignRight);
    upper->addLayout(entry);
    upper->addLayout(diseases);
    upper->addWidget(framePhoto_);
    upper->addWidget(frameSearch_);

    auto* screen = new QVBoxLayout;
    screen->addLayout(upper);
    // Stretch 1 gives the patient list all spare height; the top band keeps its size hint.
    screen->addWidget(grdPatient_, 1);
    grdPatient_->setMinimumHeight(kListHeight);
    setScreenLayout(screen);
}

}  // namespace tovra
