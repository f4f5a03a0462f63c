// Builds the controls of the patient file and lays them out.

#include "patients/patient_registration.h"

#include "patients/patient_search.h"
#include "ui/fill.h"
#include "ui/list_grid.h"
#include "ui/patient_picker.h"
#include "ui/show_error.h"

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

constexpr int kPhotoSide = 150;
constexpr int kListHeight = 240;

/// A field caption; required fields carry a red "*" after it.
QWidget* Caption(const QString& text, bool required = false, QLabel** mark = nullptr)
{
    auto* caption = new QWidget;
    auto* row = new QHBoxLayout(caption);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(new QLabel(text));
    if (required) {
        auto* star = new QLabel(QStringLiteral("*"));
        star->setStyleSheet(QStringLiteral("color: red"));
        row->addWidget(star);
        if (mark)
            *mark = star;
    }
    row->addStretch();
    return caption;
}

}  // namespace

QLineEdit* PatientRegistration::textBox(const QString& name, int maxLength)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    SelectAllOnFocus(box);
    return box;
}

QComboBox* PatientRegistration::dropDown(const QString& name)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(name);
    return combo;
}

QPushButton* PatientRegistration::button(const QString& name, const QString& caption,
                                         void (PatientRegistration::*handler)())
{
    auto* made = new QPushButton(caption, this);
    made->setObjectName(name);
    connect(made, &QPushButton::clicked, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
    return made;
}

void PatientRegistration::createControls()
{
    cmbTitle_ = dropDown(QStringLiteral("cmb_Title"));
    txtFirstName_ = textBox(QStringLiteral("txt_FirstName"), 50);
    txtLastName_ = textBox(QStringLiteral("txt_LastName"), 50);
    txtFileNo_ = textBox(QStringLiteral("txt_FileNo"), 50);
    cmbSex_ = dropDown(QStringLiteral("cmb_Sex"));
    dtpDob_ = new QDateEdit(this);
    dtpDob_->setObjectName(QStringLiteral("dtp_DOB"));
    dtpDob_->setLocale(QLocale::c());
    dtpDob_->setDisplayFormat(QStringLiteral("MMM dd, yyyy"));
    dtpDob_->setCalendarPopup(true);
    cmbNationality_ = dropDown(QStringLiteral("cmb_Nationality"));
    cmbDoctor_ = dropDown(QStringLiteral("cmb_Doctor"));
    txtPhone_ = textBox(QStringLiteral("txt_Phone"), 50);
    txtFax_ = textBox(QStringLiteral("txt_Fax"), 50);
    cmbInsurance_ = dropDown(QStringLiteral("cmb_Insurance"));
    txtMobile_ = textBox(QStringLiteral("txt_Mobile"), 50);
    for (QLineEdit* phone : {txtPhone_, txtFax_, txtMobile_})
        InstallKeyFilter(phone, 4);
    txtEmail_ = textBox(QStringLiteral("txt_Email"), 50);
    txtInsuranceNo_ = textBox(QStringLiteral("txt_InsuranceNo"), 50);
    txtAddress_ = textBox(QStringLiteral("txt_Address"), 50);
    txtCity_ = textBox(QStringLiteral("txt_City"), 50);
    txtComments_ = textBox(QStringLiteral("txt_Comments"), 250);
    txtState_ = textBox(QStringLiteral("txt_State"), 100);
    txtZip_ = textBox(QStringLiteral("txt_Zip"), 50);
    lstDisease_ = new QListWidget(this);
    lstDisease_->setObjectName(QStringLiteral("lst_Disease"));
    cmbCountry_ = dropDown(QStringLiteral("cmb_Country"));
    cmbReferedBy_ = dropDown(QStringLiteral("cmb_ReferedBy"));
    txtEmployer_ = textBox(QStringLiteral("txt_Employer"), 50);
    txtEmpOccupation_ = textBox(QStringLiteral("txt_Emp_Occupation"), 50);
    txtEmpPhone_ = textBox(QStringLiteral("txt_Emp_Phone"), 50);
    txtEmpAddress_ = textBox(QStringLiteral("txt_Emp_Address"), 200);
    txtEmpZip_ = textBox(QStringLiteral("txt_Emp_Zip"), 50);
    txtEmpCity_ = textBox(QStringLiteral("txt_Emp_City"), 50);

    framePhoto_ = new QGroupBox(QStringLiteral("Patient Photo"), this);
    imgPhoto_ = new QLabel(framePhoto_);
    imgPhoto_->setObjectName(QStringLiteral("img_Photo"));
    imgPhoto_->setFixedSize(kPhotoSide, kPhotoSide);
    imgPhoto_->setAlignment(Qt::AlignCenter);

    cmbAdd_ = button(QStringLiteral("cmb_Add"), QStringLiteral("Add"), &PatientRegistration::resetPatientForm);
    cmdModify_ = button(QStringLiteral("cmd_Modify"), QStringLiteral("Edit"), &PatientRegistration::edit);
    cmdSave_ = button(QStringLiteral("cmd_Save"), QStringLiteral("Save"), &PatientRegistration::save);
    cmdDelete_ = button(QStringLiteral("cmd_Delete"), QStringLiteral("Delete"), &PatientRegistration::deletePatient);
    cmdUpload_ = button(QStringLiteral("cmd_upload"), QStringLiteral("Upload"), &PatientRegistration::upload);
    cmbClear_ = button(QStringLiteral("cmb_Clear"), QStringLiteral("Clear"), &PatientRegistration::clearPhoto);
    cmdReport_ = button(QStringLiteral("cmd_Report"), QStringLiteral("Print List"), &PatientRegistration::printList);
    cmdView_ = button(QStringLiteral("cmd_View"), QStringLiteral("Print Patient"), &PatientRegistration::printPatient);
    cmdEmail_ = button(QStringLiteral("cmd_Email"), QStringLiteral("Email"), &PatientRegistration::email);

    grdPatient_ = new ListGrid(this);
    grdPatient_->setObjectName(QStringLiteral("grd_Patient"));

    frameSearch_ = new QGroupBox(QStringLiteral("Search"), this);
    frameSearch_->setObjectName(QStringLiteral("frame_Search"));
    txtSPatient_ = new QLineEdit(frameSearch_);
    txtSPatient_->setObjectName(QStringLiteral("txt_s_Patient"));
    grdSPatient_ = new PatientPicker(txtSPatient_, PatientSearchPickerQuery(), this);
    grdSPatient_->setObjectName(QStringLiteral("grd_s_Patient"));
    cmbSDoctor_ = dropDown(QStringLiteral("cmb_s_Doctor"));
    cmbSInsurance_ = dropDown(QStringLiteral("cmb_s_Insurance"));
    optAll_ = new QRadioButton(QStringLiteral("All"), this);
    optAll_->setObjectName(QStringLiteral("optAll"));
    optAll_->setChecked(true);
    optMale_ = new QRadioButton(QStringLiteral("Male"), this);
    optMale_->setObjectName(QStringLiteral("optMale"));
    optFemale_ = new QRadioButton(QStringLiteral("Female"), this);
    optFemale_->setObjectName(QStringLiteral("optFemale"));
    cmbGroupBy_ = dropDown(QStringLiteral("cmb_GroupBy"));
    cmdSearch_ = button(QStringLiteral("cmd_search"), QStringLiteral("Search"), &PatientRegistration::search);
}

void PatientRegistration::layOutControls()
{
    auto* fields = new QGridLayout;
    // Three columns of caption and field pairs, filled row by row.
    int cell = 0;
    const auto add = [&](QWidget* caption, QWidget* field) {
        fields->addWidget(caption, cell / 3, (cell % 3) * 2);
        fields->addWidget(field, cell / 3, (cell % 3) * 2 + 1);
        ++cell;
    };
    add(Caption(QStringLiteral("Title")), cmbTitle_);
    add(Caption(QStringLiteral("First Name"), true), txtFirstName_);
    add(Caption(QStringLiteral("Last Name"), true), txtLastName_);
    add(Caption(QStringLiteral("File #"), true), txtFileNo_);
    add(Caption(QStringLiteral("Sex"), true), cmbSex_);
    add(Caption(QStringLiteral("Date of Birth")), dtpDob_);
    add(Caption(QStringLiteral("Nationality")), cmbNationality_);
    add(Caption(QStringLiteral("Doctor"), true), cmbDoctor_);
    add(Caption(QStringLiteral("Phone #")), txtPhone_);
    add(Caption(QStringLiteral("Fax #")), txtFax_);
    add(Caption(QStringLiteral("Insurance Company"), true), cmbInsurance_);
    add(Caption(QStringLiteral("Mobile #"), true), txtMobile_);
    add(Caption(QStringLiteral("Email")), txtEmail_);
    QWidget* insuranceNoCaption = Caption(QStringLiteral("Insurance #"), true, &lblInsMandatory_);
    lblInsMandatory_->setObjectName(QStringLiteral("lbl_InsMandatory"));
    add(insuranceNoCaption, txtInsuranceNo_);
    add(Caption(QStringLiteral("Address")), txtAddress_);
    add(Caption(QStringLiteral("City")), txtCity_);
    add(Caption(QStringLiteral("Medication Using")), txtComments_);
    add(Caption(QStringLiteral("State/Province")), txtState_);
    add(Caption(QStringLiteral("Zip/Postal Code ")), txtZip_);
    add(Caption(QStringLiteral("Country")), cmbCountry_);
    add(Caption(QStringLiteral("Referral")), cmbReferedBy_);
    add(Caption(QStringLiteral("Employer Name")), txtEmployer_);
    add(Caption(QStringLiteral("Occupation")), txtEmpOccupation_);
    add(Caption(QStringLiteral("Phone #")), txtEmpPhone_);
    add(Caption(QStringLiteral("Address")), txtEmpAddress_);
    add(Caption(QStringLiteral("Zip/Postal Code")), txtEmpZip_);
    add(Caption(QStringLiteral("City")), txtEmpCity_);

    auto* diseases = new QVBoxLayout;
    diseases->addWidget(new QLabel(QStringLiteral("Disease")));
    diseases->addWidget(lstDisease_);

    auto* photo = new QVBoxLayout(framePhoto_);
    photo->addWidget(imgPhoto_);
    auto* photoButtons = new QHBoxLayout;
    photoButtons->addWidget(cmdUpload_);
    photoButtons->addWidget(cmbClear_);
    photo->addLayout(photoButtons);

    auto* sexes = new QGroupBox(QStringLiteral(" Sex "), frameSearch_);
    auto* sexRow = new QHBoxLayout(sexes);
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
    auto* note = new QLabel(QStringLiteral("Note <span style=\"color:red\">*</span> Necessary Field"));
    buttons->addStretch();

    auto* upper = new QHBoxLayout;
    auto* entry = new QVBoxLayout;
    entry->addLayout(fields);
    entry->addLayout(buttons);
    entry->addWidget(note, 0, Qt::AlignRight);
    upper->addLayout(entry);
    upper->addLayout(diseases);
    upper->addWidget(framePhoto_);
    upper->addWidget(frameSearch_);

    auto* screen = new QVBoxLayout(this);
    screen->addLayout(upper);
    screen->addWidget(grdPatient_, 1);
    grdPatient_->setMinimumHeight(kListHeight);
    setFixedSize(sizeHint());
}

}  // namespace tovra
