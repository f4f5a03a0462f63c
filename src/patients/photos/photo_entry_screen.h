#pragma once

#include "ui/entry_screen.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace tovra {

class PatientPicker;

/// "Photos": registers, edits and deletes the patients' treatment photos, lists them, and
/// opens the chosen patient's photos as thumbnails.
class PhotoEntryScreen : public EntryScreen {
public:
    PhotoEntryScreen();

protected:
    /// A patient picked and a picture file chosen.
    bool fieldsComplete() const override;
    /// Besides the mode's buttons: Upload with a patient, Clear with a file.
    void applyButtonRule() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void layOutControls();
    void connectHandlers();

    void reset();
    void showPhotoList(const QString& filter = {}, const QVariantList& binds = {});
    void pickPatient(int row);
    void pickSearchPatient(int row);
    void loadPhoto(int row);
    void showPicture();
    void upload();
    void clear();
    void save();
    void edit();
    void deletePhoto();
    void search();
    void viewPhotos();

    QGroupBox* fraPhoto_;
    QLineEdit* txtPatient_;
    PatientPicker* grdPatient_;
    QDateEdit* dtpDate_;
    QLineEdit* txtNotes_;
    QLabel* imgPhoto_;

    QPushButton* cmdAdd_;
    QPushButton* cmdModify_;
    QPushButton* cmdSave_;
    QPushButton* cmdDelete_;
    QPushButton* cmdViewPhoto_;
    QPushButton* cmdUpload_;
    QPushButton* cmdClear_;

    QGroupBox* fraSearch_;
    QLineEdit* txtSPatient_;
    PatientPicker* grdSPatient_;
    QPushButton* cmdSearch_;
    ListGrid* grdPatientPhoto_;

    qint64 patientId_ = 0;        ///< the patient picked above
    qint64 searchPatientId_ = 0;  ///< the patient picked in the search frame
    int photoNumber_ = 0;         ///< the loaded photo, 0 when none
    QString photoName_;           ///< the loaded photo's stored file name
    QString chosenFile_;          ///< the picture to store: uploaded, or the loaded photo's file
};

}  // namespace tovra
