#pragma once

#include "patients/patient_record.h"
#include "patients/patient_search.h"
#include "ui/entry_screen.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace tovra {

class PatientPicker;

/// The patient list under the patient file: the active patients with their doctor and
/// insurer, largest file number first, narrowed by `conditions` (" and ..." or empty).
QString PatientListSql(const QString& conditions = {});

/// The patient file, "Patient File": registers patients and edits their files, with the
/// patient list below and the search frame, list printing and e-mail beside it.
class PatientRegistration : public EntryScreen {
public:
    PatientRegistration();

protected:
    /// The required fields, with the insurance number when the company asks for one.
    bool fieldsComplete() const override;
    /// Besides the mode's buttons, Delete: for a user holding the right, on a loaded file.
    void applyButtonRule() override;

private:
    // Building the screen.
    void createControls();
    void layOutControls();
    void connectHandlers();

    // The patient file.
    void resetPatientForm();
    /// The fields of a new file (called while loading).
    void showEmptyFile();
    /// Every required field is filled (the insurance number aside).
    bool requiredFieldsFilled() const;
    void loadPatientList(const SqlFilter& filter = {});
    void loadPatient(int row);
    /// The stored file in the fields (called while loading).
    void showPatient(qint64 id, const PatientRecord& patient);
    void chooseInsurance();
    void upload();
    void clearPhoto();
    void save();
    void edit();
    void deletePatient();

    /// Shows the first failing check of Save and Edit with its message; false then.
    bool checksPass();
    PatientRecord enteredPatient() const;
    /// The number the file gets when stored: a fresh one in the automatic modes for a new
    /// file or one stored without a number, else the typed one. Call inside the transaction.
    QString fileNumberToStore(const QString& storedFileNo) const;
    /// What stopped a store; nothing was written then.
    enum class Conflict { None, InsuranceNumber, FileNumber, DeletedMeanwhile };
    /// Stores the patient as new (id 0) or over the loaded one, in one transaction.
    Conflict store(qint64 patientId, PatientRecord& patient);
    /// Shows the message of a conflict; true when there was none.
    bool stored(Conflict conflict);
    /// Copies a newly chosen photo into the photo folder, runs `store` with the name to
    /// record, and removes the copy again when `store` fails.
    void storeWithPhoto(const std::function<void(const QString& photoName)>& store);
    void showPhoto(const QString& path);
    bool askDeletePassword();
    qint64 userEmployeeId() const;

    // Search and lists.
    PatientSearch enteredSearch() const;
    void search();
    void pickSearchPatient(int row);
    void printList();
    void printPatient();
    void email();

    // Entry fields.
    QComboBox* cmbTitle_;
    QLineEdit* txtFirstName_;
    QLineEdit* txtLastName_;
    QLineEdit* txtFileNo_;
    QComboBox* cmbSex_;
    QDateEdit* dtpDob_;
    QComboBox* cmbNationality_;
    QComboBox* cmbDoctor_;
    QLineEdit* txtPhone_;
    QLineEdit* txtFax_;
    QComboBox* cmbInsurance_;
    QLabel* lblInsMandatory_;
    QLineEdit* txtMobile_;
    QLineEdit* txtEmail_;
    QLineEdit* txtInsuranceNo_;
    QLineEdit* txtAddress_;
    QLineEdit* txtCity_;
    QLineEdit* txtComments_;
    QLineEdit* txtState_;
    QLineEdit* txtZip_;
    QListWidget* lstDisease_;
    QComboBox* cmbCountry_;
    QComboBox* cmbReferedBy_;
    QLineEdit* txtEmployer_;
    QLineEdit* txtEmpOccupation_;
    QLineEdit* txtEmpPhone_;
    QLineEdit* txtEmpAddress_;
    QLineEdit* txtEmpZip_;
    QLineEdit* txtEmpCity_;
    QGroupBox* framePhoto_;
    QLabel* imgPhoto_;

    QPushButton* cmbAdd_;
    QPushButton* cmdModify_;
    QPushButton* cmdSave_;
    QPushButton* cmdDelete_;
    QPushButton* cmdUpload_;
    QPushButton* cmbClear_;
    QPushButton* cmdReport_;
    QPushButton* cmdView_;
    QPushButton* cmdEmail_;

    ListGrid* grdPatient_;

    // Search frame.
    QGroupBox* frameSearch_;
    QLineEdit* txtSPatient_;
    PatientPicker* grdSPatient_;
    QComboBox* cmbSDoctor_;
    QComboBox* cmbSInsurance_;
    QRadioButton* optAll_;
    QRadioButton* optMale_;
    QRadioButton* optFemale_;
    QComboBox* cmbGroupBy_;
    QPushButton* cmdSearch_;

    // State.
    qint64 loadedId_ = 0;        ///< the loaded patient, 0 in "ADD" mode
    QString storedFileNo_;       ///< the loaded patient's file number as stored
    QString photoPath_;          ///< the chosen picture, or the stored photo after a load
    QString photoName_;          ///< the stored photo's name; empty for none
    bool insuranceNumberRequired_ = false;
    bool mayDelete_ = false;
    int wrongPasswords_ = 0;
    qint64 searchPatientId_ = 0; ///< the patient picked in the search drop-down
};

}  // namespace tovra
