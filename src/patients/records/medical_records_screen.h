#pragma once

#include "patients/records/visit_record.h"
#include "ui/entry_screen.h"

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QGroupBox;
class QLineEdit;
class QTimer;

namespace tovra {

class NotesBox;
class PatientPicker;
class ReferenceViewer;

/// "Patient Medical Records": the doctors' notes of each visit, the list of stored visits
/// newest first, the visit clock that keeps the time of a visit being written, and the
/// disease classification beside them.
class MedicalRecordsScreen : public EntryScreen {
public:
    MedicalRecordsScreen();

protected:
    /// A patient picked and a doctor chosen.
    bool fieldsComplete() const override;

private:
    void createControls();
    void layOutControls();
    void connectHandlers();

    void reset();
    void showVisitList();
    void loadVisit(int row);
    void pickPatient(int row);
    void pickSearchPatient(int row);
    void forgetPatient();
    /// The time picker follows the clock.
    void tick();
    void stopClock();
    void userChangedDate();

    VisitRecord enteredVisit() const;
    bool checksPass();
    void save();
    void edit();
    void deleteVisit();
    void search();
    void print();

    QLineEdit* txtPatientName_;
    PatientPicker* grdSearch_;
    QComboBox* cmbDoctor_;
    QDateEdit* dtpDateVisited_;
    QDateTimeEdit* dtpTimeVisited_;
    NotesBox* txtComplaints_;
    NotesBox* txtTests_;
    NotesBox* txtResults_;
    NotesBox* txtTreatments_;
    NotesBox* txtPrescription_;
    NotesBox* txtDiagnosis_;

    QPushButton* cmdAdd_;
    QPushButton* cmdModify_;
    QPushButton* cmdSave_;
    QPushButton* cmdDelete_;
    QPushButton* cmdView_;

    QGroupBox* fraSearch_;
    QLineEdit* txtSPatientName_;
    PatientPicker* grdSSearch_;
    QPushButton* cmdSearch_;

    ReferenceViewer* viewer_;
    ListGrid* grdRx_;
    QTimer* clock_;

    qint64 rxId_ = 0;            ///< the loaded visit, 0 when none
    qint64 patientId_ = 0;       ///< the patient picked for the visit
    qint64 printPatientId_ = 0;  ///< the patient whose records Print selects; 0 for all
    qint64 diseaseCode_ = 0;     ///< kept from the loaded visit
};

}  // namespace tovra
