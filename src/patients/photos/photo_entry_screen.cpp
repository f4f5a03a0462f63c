/*
 * Runs the Photos screen: pickers set patientId_ for the photo being entered and searchPatientId_
 * for the list filter, a click in the photo list loads that row into the fields in edit mode, and
 * Upload checks a picture and holds its path in chosenFile_. Save, Edit and Delete hand the fields
 * to the treatment-photo functions and then reset the screen, which clears the fields, returns to
 * add mode and relists every photo. The button rules read patientId_ and chosenFile_, so
 * pickPatient, loadPhoto, upload and clear call applyButtonRule after changing them.
 */
#include "patients/photos/photo_entry_screen.h"

#include "app/home_folder.h"
#include "app/screen_registry.h"
#include "data/formats.h"
#include "data/search_text.h"
#include "data/sql_text.h"
#include "patients/patient_photo.h"
#include "patients/photos/photo_viewer.h"
#include "patients/photos/treatment_photo.h"
#include "ui/fill.h"
#include "ui/list_grid.h"
#include "ui/patient_picker.h"
#include "ui/prompts.h"

#include <QDateEdit>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace tovra {
namespace {

// %1 takes a filter starting with " and", appended to the join on patientId; an empty filter lists
// every photo with a matching patient row. Within each patient the highest photonum comes first.
const QString kPhotoList = QStringLiteral(
    "select a.patientId as patientid, b.patient_firstname || ' ' || b.patient_lastname as \"Patient Name\", "
    "a.Photo_dt as \"Date\", a.Notes as Notes, a.photopath as photopath, a.photonum as \"No #\" "
    "from rxphotos a, patient_details b where a.patientId = b.patientid%1 "
    "order by b.patient_firstname, b.patient_lastname, a.photonum desc");

}  // namespace

// The setup steps run in this order because layout and handlers use the controls createControls
// makes; reset then fills the list and sets the initial field state.
PhotoEntryScreen::PhotoEntryScreen() : EntryScreen(QStringLiteral("Photos"))
{
    createControls();
    layOutControls();
    connectHandlers();
    Guarded([this] { reset(); });
}

void PhotoEntryScreen::connectHandlers()
{
    // A name typed over a picked one forgets the pick: the photo is stored for the patient
    // whose name the box shows.
    connect(grdPatient_, &PatientPicker::typed, this, [this] {
        patientId_ = 0;
        refreshButtons();
    });
    connect(grdPatient_, &PatientPicker::picked, this, [this](int row) { Guarded([&] { pickPatient(row); }); });
    // Any key in the search box drops the search pick, so search falls back to the typed text.
    connect(grdSPatient_, &PatientPicker::keyPressed, this, [this] { searchPatientId_ = 0; });
    connect(grdSPatient_, &PatientPicker::picked, this,
            [this](int row) { Guarded([&] { pickSearchPatient(row); }); });
}

bool PhotoEntryScreen::fieldsComplete() const
{
    // loadPhoto fills chosenFile_ from the stored photo, so a loaded row counts as complete
    // without a new upload.
    return patientId_ > 0 && !chosenFile_.isEmpty();
}

void PhotoEntryScreen::applyButtonRule()
{
    EntryScreen::applyButtonRule();
    cmdUpload_->setEnabled(patientId_ > 0);
    // With no patient, Clear keeps whatever state the base rule or an earlier call left.
    if (patientId_ > 0)
        cmdClear_->setEnabled(!chosenFile_.isEmpty());
}

void PhotoEntryScreen::keyPressEvent(QKeyEvent* event)
{
    // Only Escape is handled here and not passed on: it hides both pickers and forgets the search
    // pick, but keeps patientId_.
    if (event->key() != Qt::Key_Escape)
        return EntryScreen::keyPressEvent(event);
    grdPatient_->hide();
    grdSPatient_->hide();
    searchPatientId_ = 0;
}

void PhotoEntryScreen::reset()
{
    // The guard lives until reset returns, so every field change below happens while it is held.
    const Loading resetting(*this);
    photoNumber_ = 0;
    photoName_.clear();
    setMode(Mode::Add);
    showPhotoList();
    grdPatient_->setTextQuietly(QString());
    patientId_ = 0;
    dtpDate_->setDate(QDate::currentDate());
    imgPhoto_->clear();
    txtNotes_->clear();
    chosenFile_.clear();
    grdSPatient_->setTextQuietly(QString());
    searchPatientId_ = 0;
    // Mode, Upload and Clear buttons are disabled directly, since no patient or file is set after
    // a reset.
    disableModeButtons();
    cmdUpload_->setEnabled(false);
    cmdClear_->setEnabled(false);
    txtPatient_->setEnabled(true);
}

void PhotoEntryScreen::showPhotoList(const QString& filter, const QVariantList& binds)
{
    GridQuery list;
    list.sql = kPhotoList.arg(filter);
    list.binds = binds;
    list.header = QStringLiteral("No|patientId|Patient Name|Date|Notes|path|No #");
    list.widths = QStringLiteral("500|0|3000|2000|4000|0|500");
    list.formats = {{QStringLiteral("Date"), CellFormat::Date}};
    FillGrid(grdPatientPhoto_, list, RowCounting::AsScrolled);
}

void PhotoEntryScreen::pickPatient(int row)
{
    // A row below 0, or a row without a positive id, clears the box and leaves patientId_ at 0;
    // max also turns a negative id into 0.
    const qint64 id = row >= 0 ? grdPatient_->value(row, QStringLiteral("patientid")).toLongLong() : 0;
    {
        const Loading loading(*this);
        grdPatient_->setTextQuietly(id > 0 ? grdPatient_->value(row, QStringLiteral("Name")).toString() : QString());
        patientId_ = std::max<qint64>(id, 0);
    }
    // Outside the guard's block, so the button rule runs after loading ends.
    applyButtonRule();
}

void PhotoEntryScreen::pickSearchPatient(int row)
{
    const qint64 id = row >= 0 ? grdSPatient_->value(row, QStringLiteral("patientid")).toLongLong() : 0;
    grdSPatient_->setTextQuietly(id > 0 ? grdSPatient_->value(row, QStringLiteral("Name")).toString() : QString());
    searchPatientId_ = std::max<qint64>(id, 0);
}

void PhotoEntryScreen::loadPhoto(int row)
{
    // A row whose patientid reads as 0 or less loads nothing, but the button rule is still
    // applied.
    const qint64 id = grdPatientPhoto_->value(row, QStringLiteral("patientid")).toLongLong();
    if (id > 0) {
        const Loading loading(*this);
        setMode(Mode::Edit);
        patientId_ = id;
        grdPatient_->setTextQuietly(grdPatientPhoto_->value(row, QStringLiteral("Patient Name")).toString());
        dtpDate_->setDate(DateFromDb(grdPatientPhoto_->value(row, QStringLiteral("Date"))));
        txtNotes_->setText(grdPatientPhoto_->value(row, QStringLiteral("Notes")).toString());
        photoName_ = grdPatientPhoto_->value(row, QStringLiteral("photopath")).toString();
        // Edit with no new upload therefore passes the stored photo's own path as the file to
        // keep.
        chosenFile_ = PhotoPath(photoName_);
        photoNumber_ = grdPatientPhoto_->value(row, QStringLiteral("No #")).toInt();
        // The patient cannot be changed while editing a stored photo; reset enables the box again.
        txtPatient_->setEnabled(false);
    }
    applyButtonRule();
    // Last, so a photo that cannot be shown leaves the rest loaded.
    if (id > 0)
        showPicture();
}

void PhotoEntryScreen::showPicture()
{
    imgPhoto_->clear();
    if (!chosenFile_.isEmpty())
        imgPhoto_->setPixmap(QPixmap::fromImage(ReadPhoto(chosenFile_)));
}

void PhotoEntryScreen::upload()
{
    const QString path = prompts().openFile(QStringLiteral("Upload"), ImagesFolder(), PictureFileFilter());
    if (path.isEmpty())
        return;
    // Refused here rather than at Save: a file that is no picture is never stored.
    if (!IsPictureFile(path) || !QImageReader(path).canRead()) {
        prompts().information(QStringLiteral("Select a image file!!!"));
        cmdUpload_->setFocus();
        return;
    }
    chosenFile_ = path;
    applyButtonRule();
    showPicture();
}

void PhotoEntryScreen::clear()
{
    imgPhoto_->clear();
    chosenFile_.clear();
    applyButtonRule();
}

void PhotoEntryScreen::save()
{
    InsertTreatmentPhoto(patientId_, {dtpDate_->date(), txtNotes_->text()}, chosenFile_);
    prompts().information(QStringLiteral("Stored Successfully!!!"));
    reset();
}

void PhotoEntryScreen::edit()
{
    // When the update reports nothing stored, the screen resets and relists before
    // SayDeletedMeanwhile.
    const bool stored =
        UpdateTreatmentPhoto(patientId_, photoNumber_, {dtpDate_->date(), txtNotes_->text()}, photoName_, chosenFile_);
    if (!stored) {
        reset();
        return SayDeletedMeanwhile();
    }
    prompts().information(QStringLiteral("Edited Successfully!!!"));
    reset();
}

void PhotoEntryScreen::deletePhoto()
{
    const bool deleted = DeleteTreatmentPhoto(patientId_, photoNumber_, photoName_);
    if (!deleted) {
        reset();
        return SayDeletedMeanwhile();
    }
    prompts().information(QStringLiteral("Deleted Successfully!!!"));
    reset();
}

void PhotoEntryScreen::search()
{
    applyButtonRule();
    if (searchPatientId_ > 0) {
        // A picked patient wins over the text and is matched by bound id.
        showPhotoList(QStringLiteral(" and a.patientId = ?"), {searchPatientId_});
    } else {
        // Otherwise the trimmed text becomes a LIKE pattern over name or mobile, with kLikeEscape
        // appended to the clause; both filters pass their values as binds.
        showPhotoList(QStringLiteral(" and b.patient_search like ?") + kLikeEscape,
                      {PatientSearchPattern(txtSPatient_->text().trimmed(), PatientSearchParts::NameOrMobile)});
    }
    grdSPatient_->hide();
}

void PhotoEntryScreen::viewPhotos()
{
    // The viewer is parented to this screen; when it has no photos it is deleted at once and only
    // a message shows.
    auto* viewer = new PhotoViewer(patientId_, this);
    if (!viewer->hasPhotos()) {
        delete viewer;
        prompts().information(QStringLiteral("No Photos to View"), QStringLiteral("Photos Preview"));
        return;
    }
    viewer->showMaximized();
}

TOVRA_REGISTER_SCREEN(frm_photoentry, PhotoEntryScreen)

}  // namespace tovra
