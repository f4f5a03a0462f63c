/*
 * Runs the patient file screen: it fills the entry fields from lookup queries, loads a patient
 * picked in the list below, and stores a new or edited patient in one transaction that checks for
 * clashes before it writes. resetPatientForm returns the screen to an empty file in Add mode after
 * every save, edit and delete, and after a load that finds no row. A save or edit runs checksPass,
 * then enteredPatient, then store, where storeWithPhoto copies any new picture, and then stored,
 * which turns a Conflict into a message. A delete checks the delete right, an administrator
 * designation, the invoice delete right when invoices exist, and the login password, in that
 * order.
 */
#include "patients/patient_registration.h"

#include "app/globals.h"
#include "app/home_folder.h"
#include "app/rights.h"
#include "app/screen_registry.h"
#include "data/codes.h"
#include "data/db_connection.h"
#include "data/input_rules.h"
#include "data/keys.h"
#include "data/lookups.h"
#include "data/stored_row.h"
#include "data/transaction.h"
#include "patients/patient_photo.h"
#include "ui/check_list.h"
#include "ui/fill.h"
#include "ui/list_grid.h"
#include "ui/patient_picker.h"
#include "ui/platform.h"
#include "ui/prompts.h"
#include "ui/show_error.h"
#include "ui/stored_message.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace tovra {
namespace {

// First item of each entry combo; Chosen treats its index 0 as nothing chosen.
const QString kSelect = QStringLiteral("Select");
// Wrong passwords askDeletePassword counts before the next non-empty entry quits the application.
constexpr int kWrongPasswordsBeforeClosing = 2;

// Each lookup query names its columns code and name, the shape passed to FillCombo and
// FillCheckList. Titles with an id of 0 or below are left out.
const QString kTitles = QStringLiteral(
    "select titleid as code, title as name from titles where titleid > 0 order by title");
const QString kSexes = QStringLiteral("select sexid as code, sex as name from sex order by sex");
const QString kInsurances = QStringLiteral(
    "select insid as code, ins_name as name from patient_insurances order by ins_name");
const QString kReferrals = QStringLiteral(
    "select reference_id as code, reference_name as name from reference order by reference_name");
const QString kDiseases = QStringLiteral(
    "select diseaseid as code, disease_name as name from diseases order by disease_name");

// %1 follows the status test, so conditions must begin with " and" or be empty. The joins are
// inner, so a patient whose doctor or insurance code has no matching row is not listed. Example
// order: "1000" is longer than "999" and sorts above it; numbers of equal length sort as text.
const QString kPatientListSql = QStringLiteral(
    "select patientid, patient_regno as \"File #\", "
    "patient_firstname || ' ' || patient_lastname as \"Patient Name\", "
    "emp_firstname || ' ' || emp_lastname as \"Doctor\", patient_phoneno as \"Phone\", "
    "patient_mobileno as \"Mobile\", patient_city as \"City\", ins_name as \"Insurance\" "
    "from patient_details a, employees b, patient_insurances c "
    "where a.patient_doctor = b.empid and a.patient_insurance = c.insid and patient_status = 1"
    // Numbers as numbers: a longer file number is a larger one. Patients without one last.
    "%1 order by length(patient_regno) desc nulls last, patient_regno desc nulls last");

// The next patient_regno for the clinic's mode and prefix. It is shown as a preview in a new file
// and drawn again inside the store transaction.
QString NextFileNumber()
{
    return NextDocumentNumber(QStringLiteral("patient_details"), QStringLiteral("patient_regno"),
                              Clinic.PatientFileNoMode, Clinic.PatientFileNoPrefix);
}

// In these two modes the box only previews a number, and fileNumberToStore draws the real one at
// store time.
bool FileNumbersAreAutomatic()
{
    return Clinic.PatientFileNoMode == kAutomaticNumbering ||
           Clinic.PatientFileNoMode == kPrefixedNumbering;
}

// Index 0 is the placeholder, so any real item has index 1 or more.
bool Chosen(const QComboBox* combo)
{
    return combo->currentIndex() > 0;
}

}  // namespace

QString PatientListSql(const QString& conditions)
{
    return kPatientListSql.arg(conditions);
}

// The controls are built and wired before the database work in Guarded reads the delete right and
// fills the form.
PatientRegistration::PatientRegistration() : EntryScreen(QStringLiteral("Patient File"))
{
    createControls();
    layOutControls();
    connectHandlers();
    Guarded([this] {
        mayDelete_ = HasRight(kRightDeletePatient);
        cmdDelete_->setEnabled(false);
        cmdDelete_->setVisible(mayDelete_);
        resetPatientForm();
    });
}

void PatientRegistration::connectHandlers()
{
    // Save and Edit follow fieldsComplete while the user types. QComboBox::activated fires only on
    // a user's choice, so loading a file must call refreshButtons itself.
    for (QLineEdit* required : {txtFirstName_, txtLastName_, txtFileNo_, txtMobile_, txtInsuranceNo_})
        connect(required, &QLineEdit::textChanged, this, [this] { refreshButtons(); });
    for (QComboBox* list : {cmbTitle_, cmbSex_, cmbNationality_, cmbCountry_, cmbDoctor_})
        connect(list, &QComboBox::activated, this, [this] { refreshButtons(); });
    // An insurance choice also decides whether an insurance number is required.
    connect(cmbInsurance_, &QComboBox::activated, this, &PatientRegistration::chooseInsurance);
    connect(txtEmail_, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdEmail_->setEnabled(CheckText(text, TextRule::Email)); });
    // The pick is forgotten on any key and on any change of the text (a paste, a reset).
    connect(grdSPatient_, &PatientPicker::keyPressed, this, [this] { searchPatientId_ = 0; });
    connect(txtSPatient_, &QLineEdit::textChanged, this, [this] { searchPatientId_ = 0; });
    connect(grdSPatient_, &PatientPicker::picked, this,
            [this](int row) { Guarded([&] { pickSearchPatient(row); }); });
}

// The Loading scope ends before chooseInsurance, so its refreshButtons call runs after loading.
// searchPatientId_ is reset explicitly because clear() on a box that is already empty emits no
// textChanged.
void PatientRegistration::resetPatientForm()
{
    {
        const Loading loading(*this);
        showEmptyFile();
    }
    chooseInsurance();
    disableModeButtons();
    cmdDelete_->setEnabled(false);
    txtSPatient_->clear();
    searchPatientId_ = 0;
}

void PatientRegistration::showEmptyFile()
{
    // With no filter this reloads every active patient.
    loadPatientList();
    loadedId_ = 0;
    storedFileNo_.clear();
    FillCombo(cmbTitle_, kTitles, {}, kSelect);
    txtFirstName_->clear();
    txtLastName_->clear();
    // The box can be typed in only in manual mode. In the automatic modes it shows a preview that
    // store replaces.
    txtFileNo_->setEnabled(Clinic.PatientFileNoMode == kManualNumbering);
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
    // Preselects the no-insurance entry. chooseInsurance, run next in resetPatientForm, then makes
    // the insurance number read-only and optional.
    SelectComboItem(cmbInsurance_, 0, kNoInsuranceName);
    FillCombo(cmbSInsurance_, kInsurances, {}, QStringLiteral("All"));
    for (QLineEdit* box : {txtMobile_, txtEmail_, txtInsuranceNo_, txtAddress_, txtCity_,
                           txtComments_, txtState_, txtZip_, txtEmployer_, txtEmpOccupation_,
                           txtEmpPhone_, txtEmpAddress_, txtEmpZip_, txtEmpCity_})
        box->clear();
    FillCombo(cmbReferedBy_, kReferrals, {}, kSelect);
    FillCheckList(lstDisease_, kDiseases);
    photoPath_.clear();
    photoName_.clear();
    imgPhoto_->clear();
    cmbGroupBy_->clear();
    cmbGroupBy_->addItems(PatientListGroupings());
    setMode(Mode::Add);
}

bool PatientRegistration::requiredFieldsFilled() const
{
    // Text is trimmed, so a box holding only spaces counts as empty.
    for (const QLineEdit* required : {txtFirstName_, txtLastName_, txtFileNo_, txtMobile_}) {
        if (required->text().trimmed().isEmpty())
            return false;
    }
    return Chosen(cmbSex_) && Chosen(cmbDoctor_) && Chosen(cmbInsurance_);
}

bool PatientRegistration::fieldsComplete() const
{
    // Example: with a company chosen and a blank number box, this is false even when every other
    // required field is filled.
    const bool insuranceNoMissing =
        insuranceNumberRequired_ && txtInsuranceNo_->text().trimmed().isEmpty();
    return requiredFieldsFilled() && !insuranceNoMissing;
}

void PatientRegistration::applyButtonRule()
{
    // The base class sets the mode's own buttons.
    EntryScreen::applyButtonRule();
    // A loaded file can be deleted however incomplete it is (a walk-in has no file number
    // or mobile): Delete follows the right alone.
    cmdDelete_->setEnabled(mode() == Mode::Edit && loadedId_ > 0 && mayDelete_);
}

void PatientRegistration::chooseInsurance()
{
    // This is true only for a real item whose text IsNoInsurance accepts. While the placeholder
    // shows, the number stays required.
    const bool none = Chosen(cmbInsurance_) && IsNoInsurance(cmbInsurance_->currentText());
    insuranceNumberRequired_ = !none;
    lblInsMandatory_->setVisible(!none);
    txtInsuranceNo_->setReadOnly(none);
    // Drops a number left from an earlier company so that it is not stored with no insurance.
    if (none)
        txtInsuranceNo_->clear();
    refreshButtons();
}

void PatientRegistration::loadPatientList(const SqlFilter& filter)
{
    GridQuery list;
    list.sql = PatientListSql(filter.conditions);
    list.binds = filter.binds;
    list.header = QStringLiteral("No|PatientId|File #|Patient Name|Doctor|Phone|Mobile|City|Insurance");
    // The PatientId column gets width 0, so it stays out of sight while loadPatient still reads it
    // by name.
    list.widths = QStringLiteral("500|0|1000|2500|2000|1000|1000|1500|1200");
    FillGrid(grdPatient_, list, RowCounting::AsScrolled);
}

void PatientRegistration::loadPatient(int row)
{
    const qint64 id = grdPatient_->value(row, QStringLiteral("patientid")).toLongLong();
    // An id of 0, or a row removed since the list was filled, sends the form back to an empty
    // file. ReadPatient throws DbError.
    const std::optional<PatientRecord> patient = id > 0 ? ReadPatient(id) : std::nullopt;
    if (!patient) {
        resetPatientForm();
        return;
    }
    {
        const Loading loading(*this);
        showPatient(id, *patient);
    }
    refreshButtons();

    // Last, so a photo that cannot be shown leaves the rest of the file loaded.
    photoName_ = patient->photo;
    // After a load photoPath_ equals PhotoPath(photoName_), so storeWithPhoto copies nothing when
    // the photo is unchanged.
    photoPath_ = photoName_.isEmpty() ? QString() : PhotoPath(photoName_);
    imgPhoto_->clear();
    if (!photoPath_.isEmpty())
        showPhoto(photoPath_);
}

void PatientRegistration::showPatient(qint64 id, const PatientRecord& patient)
{
    setMode(Mode::Edit);
    loadedId_ = id;
    storedFileNo_ = patient.fileNo;
    txtFirstName_->setText(patient.firstName);
    txtLastName_->setText(patient.lastName);
    // A file stored without a number shows a preview. fileNumberToStore decides the number that is
    // written.
    txtFileNo_->setText(patient.fileNo.isEmpty() ? NextFileNumber() : patient.fileNo);
    SelectComboItem(cmbSex_, patient.sex);
    SelectComboItem(cmbTitle_, patient.title);
    dtpDob_->setDate(patient.dateOfBirth);
    SelectComboItem(cmbNationality_, patient.nationality);
    SelectComboItem(cmbDoctor_, patient.doctor);
    txtPhone_->setText(patient.phone);
    txtFax_->setText(patient.fax);
    SelectComboItem(cmbInsurance_, patient.insurance);
    // Runs before the number is filled in, so its clearing for no insurance does not wipe the
    // stored number set just after.
    chooseInsurance();
    txtMobile_->setText(patient.mobile);
    txtEmail_->setText(patient.email);
    txtInsuranceNo_->setText(patient.insuranceNo);
    txtAddress_->setText(patient.address);
    txtCity_->setText(patient.city);
    txtComments_->setText(patient.medication);
    txtState_->setText(patient.state);
    SelectComboItem(cmbReferedBy_, patient.referral);
    SelectComboItem(cmbCountry_, patient.country);
    txtZip_->setText(patient.zip);
    txtEmployer_->setText(patient.employer);
    txtEmpOccupation_->setText(patient.occupation);
    txtEmpPhone_->setText(patient.employerPhone);
    txtEmpAddress_->setText(patient.employerAddress);
    txtEmpZip_->setText(patient.employerZip);
    txtEmpCity_->setText(patient.employerCity);
    // Ticks the stored diseases and leaves the rest unticked.
    CheckOnly(lstDisease_, patient.diseases);
    cmdDelete_->setVisible(mayDelete_);
}

void PatientRegistration::showPhoto(const QString& path)
{
    // Guarded keeps an unreadable picture from stopping the caller. The image is scaled to the
    // label and keeps its aspect ratio.
    Guarded([&] {
        imgPhoto_->setPixmap(QPixmap::fromImage(
            ReadPhoto(path).scaled(imgPhoto_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    });
}

void PatientRegistration::upload()
{
    const QString path = prompts().openFile(QStringLiteral("Upload"), ImagesFolder(), PictureFileFilter());
    // A cancelled dialog keeps the current photo.
    if (path.isEmpty())
        return;
    if (!IsPictureFile(path)) {
        // Both are cleared, so storeWithPhoto then records an empty photo name.
        photoPath_.clear();
        photoName_.clear();
        prompts().information(QStringLiteral("Select a image file!!!"));
        cmdUpload_->setFocus();
        return;
    }
    // photoName_ is kept, and photoPath_ now differs from PhotoPath(photoName_), which
    // storeWithPhoto treats as a new photo.
    photoPath_ = path;
    imgPhoto_->clear();
    showPhoto(path);
}

void PatientRegistration::clearPhoto()
{
    // Storing next records no photo. No file is removed here.
    photoPath_.clear();
    photoName_.clear();
    imgPhoto_->clear();
}

// refuse shows the message at the control and gives false. The insurance number and both clashes
// are checked later, in store's transaction.
bool PatientRegistration::checksPass()
{
    const auto blank = [](const QLineEdit* box) { return box->text().trimmed().isEmpty(); };
    if (blank(txtFirstName_))
        return refuse(txtFirstName_, QStringLiteral("Type the First Name"));
    if (blank(txtLastName_))
        return refuse(txtLastName_, QStringLiteral("Type the Last Name"));
    if (blank(txtFileNo_))
        return refuse(txtFileNo_, QStringLiteral("Type the File #"));
    if (!Chosen(cmbSex_))
        return refuse(cmbSex_, QStringLiteral("Select the Sex"));
    if (!Chosen(cmbDoctor_))
        return refuse(cmbDoctor_, QStringLiteral("Select the Doctor"));
    if (!Chosen(cmbInsurance_))
        return refuse(cmbInsurance_, QStringLiteral("Select the Insurance or 'None' from the Insurance List"));
    if (blank(txtMobile_))
        return refuse(txtMobile_, QStringLiteral("Type the Mobile"));
    return true;
}

PatientRecord PatientRegistration::enteredPatient() const
{
    // The texts are trimmed. photo stays empty until storeWithPhoto sets it, and fileNo can still
    // be replaced by fileNumberToStore.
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
    p.diseases = CheckedCodes(lstDisease_);
    return p;
}

QString PatientRegistration::fileNumberToStore(const QString& storedFileNo) const
{
    // Example: in automatic mode a new file, or one stored without a number, gets NextFileNumber.
    // An edit of a file stored as "P12" keeps the box text, and the disabled box still shows
    // "P12". In manual mode the typed text is always used.
    if (FileNumbersAreAutomatic() && storedFileNo.isEmpty())
        return NextFileNumber();
    return txtFileNo_->text().trimmed();
}

void PatientRegistration::storeWithPhoto(const std::function<void(const QString&)>& store)
{
    // True when a picture is set that is not the stored photo's own path. After an unchanged load
    // both paths match, and the old name is reused.
    const bool newPhoto = !photoPath_.isEmpty() && photoPath_ != PhotoPath(photoName_);
    const QString name = newPhoto ? StorePhoto(photoPath_) : photoName_;
    try {
        store(name);
    } catch (...) {
        // Only the copy made for this store is removed, and the exception goes on to the caller.
        if (newPhoto)
            QFile::remove(PhotoPath(name));
        throw;
    }
}

PatientRegistration::Conflict PatientRegistration::store(qint64 patientId, PatientRecord& patient)
{
    // The checks and the file number share the transaction with the write, so another PC
    // cannot take the same number in between. Messages wait until the lock is released.
    Transaction transaction;
    // A plain return leaves without commit. The row test sees edits made on other PCs up to this
    // point.
    if (patientId > 0 && !RowStillStored(QStringLiteral("patient_details"), QStringLiteral("patientid"), patientId))
        return Conflict::DeletedMeanwhile;
    if (insuranceNumberRequired_ &&
        InsuranceNumberTaken(patient.insurance, patient.insuranceNo, patientId))
        return Conflict::InsuranceNumber;
    // A new file passes an empty stored number, so the automatic modes always draw a fresh number
    // for it.
    patient.fileNo = fileNumberToStore(patientId > 0 ? storedFileNo_ : QString());
    // The patient's own id is excluded, so an edit that keeps its number passes.
    if (FileNumberTaken(patient.fileNo, patientId))
        return Conflict::FileNumber;
    storeWithPhoto([&](const QString& photoName) {
        patient.photo = photoName;
        if (patientId > 0)
            UpdatePatient(patientId, patient);
        else
            InsertPatient(patient);
        // Commits inside the lambda, so a commit that throws also removes the copied photo.
        transaction.commit();
    });
    return Conflict::None;
}

bool PatientRegistration::stored(Conflict conflict)
{
    switch (conflict) {
    case Conflict::InsuranceNumber:
        return refuse(txtInsuranceNo_, QStringLiteral("The Insurance Number for the Insurance Company already exist"));
    case Conflict::FileNumber:
        return refuse(txtFileNo_, QStringLiteral("The Patient File # already exists"));
    case Conflict::DeletedMeanwhile:
        // The form is reset first, so the vanished file does not stay open.
        resetPatientForm();
        SayDeletedMeanwhile();
        return false;
    case Conflict::None:
        break;
    }
    return true;
}

void PatientRegistration::save()
{
    if (!checksPass())
        return;
    PatientRecord patient = enteredPatient();
    // The preview is kept before store replaces fileNo. StoredMessage gets both numbers, which
    // differ when another PC took the previewed one first.
    const QString shownFileNo = patient.fileNo;
    if (!stored(store(0, patient)))
        return;
    resetPatientForm();
    prompts().information(StoredMessage(QStringLiteral("File #"), shownFileNo, patient.fileNo));
}

void PatientRegistration::edit()
{
    if (!checksPass())
        return;
    PatientRecord patient = enteredPatient();
    if (!stored(store(loadedId_, patient)))
        return;
    resetPatientForm();
    prompts().information(QStringLiteral("Edited successfully!!!"));
}

qint64 PatientRegistration::userEmployeeId() const
{
    // The employee linked to the current login's rights row. A missing row gives a null value,
    // which toLongLong turns into 0.
    return DbConnection::scalar(QStringLiteral("select empid from rights where rightsid = ?"),
                                {Session.CurrentRightsId})
        .toLongLong();
}

bool PatientRegistration::askDeletePassword()
{
    const QString error = QStringLiteral("Error");
    for (;;) {
        const std::optional<QString> typed = prompts().askText(
            QStringLiteral("Tovra"), QStringLiteral("Please Enter Password To Delete Patient Files : "), true);
        // Cancel gives false. An empty entry asks again without counting as wrong.
        if (!typed)
            return false;
        const QString password = typed->trimmed();
        if (password.isEmpty()) {
            prompts().warning(QStringLiteral("Please Enter The Password"), error);
            continue;
        }
        // wrongPasswords_ lives on the screen, so the count carries over between delete attempts.
        // Once it reaches the limit, the next non-empty entry quits before it is compared.
        if (wrongPasswords_ >= kWrongPasswordsBeforeClosing) {
            prompts().warning(QStringLiteral(" Application Will Close Error Password "), error);
            platform().quit();
            return false;
        }
        if (password != Session.LoginPassword) {
            ++wrongPasswords_;
            prompts().warning(QStringLiteral("Incorrect Password"), error);
            continue;
        }
        return true;
    }
}

void PatientRegistration::deletePatient()
{
    // The right and a loaded id are checked again even though the Delete button already follows
    // them.
    if (!HasRight(kRightDeletePatient) || loadedId_ <= 0)
        return;
    const QVariant designation = DbConnection::scalar(
        QStringLiteral("select emp_designation from employees where empId = ?"), {userEmployeeId()});
    if (designation.toInt() != kAdministratorDesignation) {
        prompts().warning(QStringLiteral(" This moudle For Admin Only "), QStringLiteral("Error"));
        return;
    }
    // His invoices go with him: the books change, so that needs the invoice delete right too.
    const qint64 invoices = DbConnection::scalar(
        QStringLiteral("select count(*) from invoices where inv_patientid = ?"), {loadedId_}).toLongLong();
    if (invoices > 0 && !HasRight(kRightDeleteInvoice)) {
        prompts().warning(QStringLiteral("This patient has %1 invoice(s), which would be deleted with him: "
                                         "that needs the \"Delete Invoice\" right as well.")
                              .arg(invoices));
        return;
    }
    if (!askDeletePassword())
        return;
    const QString question =
        invoices > 0 ? QStringLiteral("All appointments of the patient and his %1 invoice(s) with their "
                                      "payments will also be deleted! Do you want to proceed anyway?")
                           .arg(invoices)
                     : QStringLiteral("All appointments of the patient will also be deleted! "
                                      "Do you want to proceed anyway?");
    if (!prompts().question(question))
        return;
    // WriteIfStillStored returns false when the row is already gone. The form resets in both
    // cases.
    const bool deleted = WriteIfStillStored(QStringLiteral("patient_details"), QStringLiteral("patientid"),
                                            loadedId_, [this] { DeletePatient(loadedId_); });
    resetPatientForm();
    if (!deleted)
        return SayDeletedMeanwhile();
    prompts().information(QStringLiteral("Deleted Successfully!!!"));
}

TOVRA_REGISTER_SCREEN(frm_patient_registration, PatientRegistration)

}  // namespace tovra
