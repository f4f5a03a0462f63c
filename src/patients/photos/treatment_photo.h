#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace tovra {

// A patient's treatment photos (table rxphotos): each row names a file in the photo folder,
// which the patient file's profile photos share. Every file a row names was copied there
// under a name no other file had, so a file is removed only once no row of either table
// names it any more.

/// What a photo row holds besides its patient and number.
struct TreatmentPhoto {
    QDate date;
    QString notes;
};

/// Stores a new photo of the patient: copies `sourcePath` into the photo folder under a new
/// name and adds the row under the patient's next number, taken inside the saving
/// transaction; the copy is removed again when the row cannot be stored. Returns the
/// number. Throws DbError.
int InsertTreatmentPhoto(qint64 patient, const TreatmentPhoto& photo, const QString& sourcePath);

/// Writes the date and notes of a stored photo. When `sourcePath` is not the stored file
/// `storedName`, that file is copied in under a new name which the row then names, and the
/// old file is removed after the commit unless another row names it. False, with nothing
/// written and no copy left, when the row was deleted meanwhile. Throws DbError.
bool UpdateTreatmentPhoto(qint64 patient, int number, const TreatmentPhoto& photo,
                          const QString& storedName, const QString& sourcePath);

/// Deletes the row, then its file unless another row names it. False when the row was
/// deleted meanwhile. Throws DbError.
bool DeleteTreatmentPhoto(qint64 patient, int number, const QString& storedName);

/// Removes the file from the photo folder when no treatment photo and no patient file
/// names it. Throws DbError.
void RemovePhotoFileIfUnused(const QString& name);

/// A stored photo as the thumbnail viewer shows it.
struct ShownPhoto {
    int number = 0;
    QString fileName;  ///< as stored; may be empty
    QString notes;
};

/// The patient's photos by number. Throws DbError.
QList<ShownPhoto> PhotosOf(qint64 patient);

}  // namespace tovra
