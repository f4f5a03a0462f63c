#include "patients/patient_registration.h"

#include "app/globals.h"
#include "app/home_folder.h"
#include "app/popup_menu.h"
#include "app/rights.h"
#include "app/screen_registry.h"
#include "data/db_connection.h"
#include "data/helpers.h"
#include "data/lookups.h"
#include "data/transaction.h"
#include "patients/patient_photo.h"
#include "ui/fill.h"
#include "ui/list_grid.h"
#include "ui/patient_picker.h"
#include "ui/platform.h"
#include "ui/prompts.h"
#include "ui/show_error.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace tovra {
namespace {

const QString kSelect = QStringLiteral("Select");
const QString kNoInsurance = QStringLiteral("None");
constexpr int kAdministratorDesignation = 3;
constexpr int kWrongPasswordsBeforeClosing = 2;

const QString kTitles = QStringLiteral(
    "select titleid as code, title as name from titles where titleid > 0 order by title");
const QString kSexes = QStringLiteral("select sexid as code, sex as name from sex order by sex");
const QString kInsurances = QStringLiteral(
    "select insid as code, ins_name as name from patient_insurances order by ins_name");
const QString kReferrals = QStringLiteral(
    "select reference_id as code, reference_name as name from reference order by reference_name");
const QString kDiseases = QStringLiteral(
    "select diseaseid as code, disease_name as name from diseases order by disease_name");

const QString kPatientList = QStringLiteral(
    "select patientid, patient_regno as \"File #\", "
    "patient_firstname || ' ' || patient_lastname as \"Patient Name\", "
    "emp_firstname || ' ' || emp_lastname as \"Doctor\", patient_phoneno as \"Phone\", "
    "patient_mobileno as \"Mobile\", patient_city as \"City\", ins_name as \"Insurance\" "
    "from patient_details a, employees b, patient_insurances c "
    "where a.patient_doctor = b.empid and a.patient_insurance = c.insid and patient_status = 1"
    "%1 order by patient_regno desc nulls last");

QString NextFileNumber()
{
    return NextDocumentNumber(QStringLiteral("patient_details"), QStringLiteral("patient_regno"),
                              PatientFileNoMode, PatientFileNoPrefix);
}

bool FileNumbersAreAutomatic()
{
    return PatientFileNoMode == 1 || PatientFileNoMode == 2;
}

bool Chosen(const QComboBox* combo)
{
    return combo->currentIndex() > 0;
}

/// Shows the message, puts the focus on the field and answers false.
bool Refuse(QWidget* field, const QString& message)
{
    prompts().information(message);
    field->setFocus();
    return false;
}

}  // namespace

PatientRegistration::PatientRegistration()
{
    setWindowTitle(QStringLiteral("Patient File"));
    createControls();
    layOutControls();
    connectHandlers();
    InstallPopupMenu(this);
    Guarded([this] {
        mayDelete_ = HasRight(kRightDeletePatient);
        cmdDelete_->setEnabled(false);
        cmdDelete_->setVisible(mayDelete_);
        resetPatientForm();
    });
}

void PatientRegistration::connectHandlers()
{
    for (QLineEdit* required : {txtFirstName_, txtLastName_, txtFileNo_, txtMobile_, txtInsuranceNo_})
        connect(required, &QLineEdit::textChanged, this, &PatientRegistration::refreshPatientButtons);
    for (QComboBox* list : {cmbTitle_, cmbSex_, cmbNationality_, cmbCountry_, cmbDoctor_})
        connect(list, &QComboBox::activated, this, &PatientRegistration::refreshPatientButtons);
    connect(cmbInsurance_, &QComboBox::activated, this, &PatientRegistration::chooseInsurance);
    connect(txtEmail_, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdEmail_->setEnabled(CheckText(text, 2)); });
    connect(grdPatient_, &ListGrid::recordChosen, this, [this](int row) { Guarded([&] { loadPatient(row); }); });
    connect(grdPatient_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.row() >= grdPatient_->recordCount())
            Guarded([this] { resetPatientForm(); });
    });
    connect(grdSPatient_, &PatientPicker::keyPressed, this, [this] { searchPatientId_ = 0; });
    connect(grdSPatient_, &PatientPicker::picked, this,
            [this](int row) { Guarded([&] { pickSearchPatient(row); }); });
}

void PatientRegistration::resetPatientForm()
{
    ++loading_;
    loadPatientList();
    loadedId_ = 0;
    storedFileNo_.clear();
    FillCombo(cmbTitle_, kTitles, {}, kSelect);
    txtFirstName_->clear();
    txtLastName_->clear();
    txtFileNo_->setEnabled(PatientFileNoMode == 3);
    txtFileNo_->setText(NextFileNumber());
    FillCombo(cmbSex_, kSexes, {}, kSelect);
    dtpDob_->setDate(QDate::currentDate());
    FillCombo(cmbNationality_, kCountriesLookup, {}, kSelect);
    FillCombo(cmbCountry_, kCountriesLookup, {}, kSelect);
    FillCombo(cmbDoctor_, kDoctorsLookup, {}, kSelect);
    FillCombo(cmbSDoctor_, kDoctorsLookup, {}, QStringLiteral("All"));
    txtPhone_->clear();
    txtFax_->clear();
    FillCombo(cmbInsurance_, kInsurances, {}, kSelect);
    SelectComboItem(cmbInsurance_, 0, kNoInsurance);
    FillCombo(cmbSInsurance_, kInsurances, {}, QStringLiteral("All"));
    for (QLineEdit* box : {txtMobile_, txtEmail_, txtInsuranceNo_, txtAddress_, txtCity_,
                           txtComments_, txtState_, txtZip_, txtEmployer_, txtEmpOccupation_,
                           txtEmpPhone_, txtEmpAddress_, txtEmpZip_, txtEmpCity_})
        box->clear();
    FillCombo(cmbReferedBy_, kReferrals, {}, kSelect);
    FillList(lstDisease_, kDiseases);
    for (int i = 0; i < lstDisease_->count(); ++i) {
        lstDisease_->item(i)->setFlags(lstDisease_->item(i)->flags() | Qt::ItemIsUserCheckable);
        lstDisease_->item(i)->setCheckState(Qt::Unchecked);
    }
    photoPath_.clear();
    photoName_.clear();
    imgPhoto_->clear();
    cmbGroupBy_->clear();
    cmbGroupBy_->addItems(PatientListGroupings());
    mode_ = Mode::Add;
    --loading_;
    chooseInsurance();
    for (QPushButton* b : {cmdModify_, cmdSave_, cmdEmail_, cmdDelete_, cmdView_})
        b->setEnabled(false);
    txtSPatient_->clear();
}

bool PatientRegistration::fieldsComplete() const
{
    for (const QLineEdit* required : {txtFirstName_, txtLastName_, txtFileNo_, txtMobile_}) {
        if (required->text().trimmed().isEmpty())
            return false;
    }
    return Chosen(cmbSex_) && Chosen(cmbDoctor_) && Chosen(cmbInsurance_);
}

void PatientRegistration::refreshPatientButtons()
{
    if (loading_ > 0)
        return;
    const bool complete = fieldsComplete();
    const bool insuranceNoMissing =
        insuranceNumberRequired_ && txtInsuranceNo_->text().trimmed().isEmpty();
    const bool ready = complete && !insuranceNoMissing;
    const bool editing = mode_ == Mode::Edit;
    cmdSave_->setEnabled(ready && !editing);
    for (QPushButton* b : {cmdModify_, cmdEmail_, cmdView_})
        b->setEnabled(ready && editing);
    if (!complete || (ready && !editing))
        cmdDelete_->setEnabled(false);
    else if (ready)
        cmdDelete_->setEnabled(mayDelete_);
}

void PatientRegistration::chooseInsurance()
{
    const bool none = Chosen(cmbInsurance_) && cmbInsurance_->currentText() == kNoInsurance;
    insuranceNumberRequired_ = !none;
    lblInsMandatory_->setVisible(!none);
    txtInsuranceNo_->setReadOnly(none);
    if (none)
        txtInsuranceNo_->clear();
    refreshPatientButtons();
}

void PatientRegistration::loadPatientList(const SqlFilter& filter)
{
    GridQuery list;
    list.sql = kPatientList.arg(filter.conditions);
    list.binds = filter.binds;
    list.header = QStringLiteral("No|PatientId|File #|Patient Name|Doctor|Phone|Mobile|City|Insurance");
    list.widths = QStringLiteral("500|0|1000|2500|2000|1000|1000|1500|1200");
    FillGrid(grdPatient_, list, RowCounting::AsScrolled);
}

void PatientRegistration::loadPatient(int row)
{
    const qint64 id = grdPatient_->value(row, QStringLiteral("patientid")).toLongLong();
    const std::optional<PatientRecord> patient = id > 0 ? ReadPatient(id) : std::nullopt;
    if (!patient) {
        resetPatientForm();
        return;
    }
    ++loading_;
    mode_ = Mode::Edit;
    loadedId_ = id;
    storedFileNo_ = patient->fileNo;
    txtFirstName_->setText(patient->firstName);
    txtLastName_->setText(patient->lastName);
    txtFileNo_->setText(patient->fileNo.isEmpty() ? NextFileNumber() : patient->fileNo);
    SelectComboItem(cmbSex_, patient->sex);
    SelectComboItem(cmbTitle_, patient->title);
    dtpDob_->setDate(patient->dateOfBirth);
    SelectComboItem(cmbNationality_, patient->nationality);
    SelectComboItem(cmbDoctor_, patient->doctor);
    txtPhone_->setText(patient->phone);
    txtFax_->setText(patient->fax);
    SelectComboItem(cmbInsurance_, patient->insurance);
    chooseInsurance();
    txtMobile_->setText(patient->mobile);
    txtEmail_->setText(patient->email);
    txtInsuranceNo_->setText(patient->insuranceNo);
    txtAddress_->setText(patient->address);
    txtCity_->setText(patient->city);
    txtComments_->setText(patient->medication);
    txtState_->setText(patient->state);
    SelectComboItem(cmbReferedBy_, patient->referral);
    SelectComboItem(cmbCountry_, patient->country);
    txtZip_->setText(patient->zip);
    txtEmployer_->setText(patient->employer);
    txtEmpOccupation_->setText(patient->occupation);
    txtEmpPhone_->setText(patient->employerPhone);
    txtEmpAddress_->setText(patient->employerAddress);
    txtEmpZip_->setText(patient->employerZip);
    txtEmpCity_->setText(patient->employerCity);
    for (int i = 0; i < lstDisease_->count(); ++i) {
        QListWidgetItem* item = lstDisease_->item(i);
        const bool ticked = patient->diseases.contains(item->data(Qt::UserRole).toLongLong());
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    cmdDelete_->setVisible(mayDelete_);
    --loading_;
    refreshPatientButtons();

    // Last, so a photo that cannot be shown leaves the rest of the file loaded.
    photoName_ = patient->photo;
    photoPath_ = photoName_.isEmpty() ? QString() : PhotoPath(photoName_);
    imgPhoto_->clear();
    if (!photoPath_.isEmpty())
        showPhoto(photoPath_);
}

void PatientRegistration::showPhoto(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        prompts().information(QStringLiteral("The photo %1 cannot be shown: %2")
                                  .arg(QFileInfo(path).fileName(), reader.errorString()));
        return;
    }
    imgPhoto_->setPixmap(QPixmap::fromImage(
        image.scaled(imgPhoto_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void PatientRegistration::upload()
{
    const QString path = prompts().openFile(QStringLiteral("Upload"), ImagesFolder(), PictureFileFilter());
    if (path.isEmpty())
        return;
    if (!IsPictureFile(path)) {
        photoPath_.clear();
        photoName_.clear();
        prompts().information(QStringLiteral("Select a image file!!!"));
        cmdUpload_->setFocus();
        return;
    }
    photoPath_ = path;
    imgPhoto_->clear();
    showPhoto(path);
}

void PatientRegistration::clearPhoto()
{
    photoPath_.clear();
    photoName_.clear();
    imgPhoto_->clear();
}

bool PatientRegistration::checksPass()
{
    const auto blank = [](const QLineEdit* box) { return box->text().trimmed().isEmpty(); };
    if (blank(txtFirstName_))
        return Refuse(txtFirstName_, QStringLiteral("Type the First Name"));
    if (blank(txtLastName_))
        return Refuse(txtLastName_, QStringLiteral("Type the Last Name"));
    if (blank(txtFileNo_))
        return Refuse(txtFileNo_, QStringLiteral("Type the File #"));
    if (!Chosen(cmbSex_))
        return Refuse(cmbSex_, QStringLiteral("Select the Sex"));
    if (!Chosen(cmbDoctor_))
        return Refuse(cmbDoctor_, QStringLiteral("Select the Doctor"));
    if (!Chosen(cmbInsurance_))
        return Refuse(cmbInsurance_, QStringLiteral("Select the Insurance or 'None' from the Insurance List"));
    if (blank(txtMobile_))
        return Refuse(txtMobile_, QStringLiteral("Type the Mobile"));
    return true;
}

PatientRecord PatientRegistration::enteredPatient() const
{
    PatientRecord p;
    p.firstName = txtFirstName_->text().trimmed();
    p.lastName = txtLastName_->text().trimmed();
    p.fileNo = txtFileNo_->text().trimmed();
    p.doctor = SelectedCode(cmbDoctor_);
    p.insurance = SelectedCode(cmbInsurance_);
    p.dateOfBirth = dtpDob_->date();
    p.nationality = SelectedCode(cmbNationality_);
    p.mobile = txtMobile_->text().trimmed();
    p.phone = txtPhone_->text().trimmed();
    p.fax = txtFax_->text().trimmed();
    p.email = txtEmail_->text().trimmed();
    p.address = txtAddress_->text().trimmed();
    p.zip = txtZip_->text().trimmed();
    p.city = txtCity_->text().trimmed();
    p.sex = SelectedCode(cmbSex_);
    p.country = SelectedCode(cmbCountry_);
    p.medication = txtComments_->text().trimmed();
    p.title = SelectedCode(cmbTitle_);
    p.insuranceNo = txtInsuranceNo_->text().trimmed();
    p.state = txtState_->text().trimmed();
    p.referral = SelectedCode(cmbReferedBy_);
    p.employer = txtEmployer_->text().trimmed();
    p.occupation = txtEmpOccupation_->text().trimmed();
    p.employerPhone = txtEmpPhone_->text().trimmed();
    p.employerAddress = txtEmpAddress_->text().trimmed();
    p.employerZip = txtEmpZip_->text().trimmed();
    p.employerCity = txtEmpCity_->text().trimmed();
    for (int i = 0; i < lstDisease_->count(); ++i) {
        if (lstDisease_->item(i)->checkState() == Qt::Checked)
            p.diseases << lstDisease_->item(i)->data(Qt::UserRole).toLongLong();
    }
    return p;
}

QString PatientRegistration::fileNumberToStore(const QString& storedFileNo) const
{
    if (FileNumbersAreAutomatic() && storedFileNo.isEmpty())
        return NextFileNumber();
    return txtFileNo_->text().trimmed();
}

void PatientRegistration::storeWithPhoto(const std::function<void(const QString&)>& store)
{
    const bool newPhoto = !photoPath_.isEmpty() && photoPath_ != PhotoPath(photoName_);
    const QString name = newPhoto ? StorePhoto(photoPath_) : photoName_;
    try {
        store(name);
    } catch (...) {
        if (newPhoto)
            QFile::remove(PhotoPath(name));
        throw;
    }
}

PatientRegistration::Conflict PatientRegistration::store(qint64 patientId, PatientRecord patient)
{
    // The checks and the file number share the transaction with the write, so another PC
    // cannot take the same number in between. Messages wait until the lock is released.
    Transaction transaction;
    if (patientId > 0 && insuranceNumberRequired_ &&
        InsuranceNumberTaken(patient.insurance, patient.insuranceNo, patientId))
        return Conflict::InsuranceNumber;
    patient.fileNo = fileNumberToStore(patientId > 0 ? storedFileNo_ : QString());
    if (FileNumberTaken(patient.fileNo, patientId))
        return Conflict::FileNumber;
    storeWithPhoto([&](const QString& photoName) {
        patient.photo = photoName;
        if (patientId > 0)
            UpdatePatient(patientId, patient);
        else
            InsertPatient(patient);
        transaction.commit();
    });
    return Conflict::None;
}

bool PatientRegistration::stored(Conflict conflict)
{
    switch (conflict) {
    case Conflict::InsuranceNumber:
        return Refuse(txtInsuranceNo_, QStringLiteral("The Insurance Number for the Insurance Company already exist"));
    case Conflict::FileNumber:
        return Refuse(txtFileNo_, QStringLiteral("The Patient File # already exists"));
    case Conflict::None:
        break;
    }
    return true;
}

void PatientRegistration::save()
{
    if (!checksPass() || !stored(store(0, enteredPatient())))
        return;
    resetPatientForm();
    prompts().information(QStringLiteral("Stored successfully!!!"));
}

void PatientRegistration::edit()
{
    if (!checksPass() || !stored(store(loadedId_, enteredPatient())))
        return;
    resetPatientForm();
    prompts().information(QStringLiteral("Edited successfully!!!"));
}

qint64 PatientRegistration::userEmployeeId() const
{
    return DbConnection::scalar(QStringLiteral("select empid from rights where rightsid = ?"),
                                {CurrentRightsId})
        .toLongLong();
}

bool PatientRegistration::askDeletePassword()
{
    const QString error = QStringLiteral("Error");
    for (;;) {
        const std::optional<QString> typed = prompts().askText(
            QStringLiteral("Tovra"), QStringLiteral("Please Enter Password To Delete Patient Files : "), true);
        if (!typed)
            return false;
        const QString password = typed->trimmed();
        if (password.isEmpty()) {
            prompts().warning(QStringLiteral("Please Enter The Password"), error);
            continue;
        }
        if (wrongPasswords_ >= kWrongPasswordsBeforeClosing) {
            prompts().warning(QStringLiteral(" Application Will Close Error Password "), error);
            platform().quit();
            return false;
        }
        if (password != LoginPassword) {
            ++wrongPasswords_;
            prompts().warning(QStringLiteral("Incorrect Password"), error);
            continue;
        }
        return true;
    }
}

void PatientRegistration::deletePatient()
{
    if (!HasRight(kRightDeletePatient) || loadedId_ <= 0)
        return;
    const QVariant designation = DbConnection::scalar(
        QStringLiteral("select emp_designation from employees where empId = ?"), {userEmployeeId()});
    if (designation.toInt() != kAdministratorDesignation) {
        prompts().warning(QStringLiteral(" This moudle For Admin Only "), QStringLiteral("Error"));
        return;
    }
    if (!askDeletePassword())
        return;
    if (!prompts().question(QStringLiteral("All appointments of the patient will also be deleted! "
                                           "Do you want to proceed anyway?")))
        return;
    DeletePatient(loadedId_);
    prompts().information(QStringLiteral("Deleted Successfully!!!"));
    resetPatientForm();
}

TOVRA_REGISTER_SCREEN(frm_patient_registration, PatientRegistration)

}  // namespace tovra
