/*
 * Keeps the rxphotos rows and the files they name in step. A write that brings in a file first
 * copies it under a new name, then runs the database change, and removes the copy if the change
 * throws or answers false. A file that a row no longer names is removed only after the change has
 * gone through, and only when neither rxphotos nor patient_details still names it. Update and
 * delete run inside WriteIfStillStored, keyed on patient and photo number, whose answer they
 * return.
 */
#include "patients/photos/treatment_photo.h"

#include "data/db_connection.h"
#include "data/formats.h"
#include "data/query_rows.h"
#include "data/stored_row.h"
#include "data/transaction.h"
#include "patients/patient_photo.h"

#include <QFile>
#include <functional>

namespace tovra {
namespace {

const QString kTable = QStringLiteral("rxphotos");
// These columns pick out one row for WriteIfStillStored.
const QStringList kKeys = {QStringLiteral("patientId"), QStringLiteral("photonum")};

/// Copies the file in under a new name and runs `store` with it; the copy is removed again
/// when `store` fails or answers false.
bool StoreWithCopy(const QString& sourcePath, const std::function<bool(const QString& name)>& store)
{
    const QString name = StorePhoto(sourcePath);
    bool stored = false;
    try {
        // If store throws, the copy is removed and the same exception is rethrown to the caller.
        stored = store(name);
    } catch (...) {
        QFile::remove(PhotoPath(name));
        throw;
    }
    if (!stored)
        QFile::remove(PhotoPath(name));
    return stored;
}

}  // namespace

int InsertTreatmentPhoto(qint64 patient, const TreatmentPhoto& photo, const QString& sourcePath)
{
    int number = 0;
    // This lambda only ever answers true, so the copy is removed only when it throws.
    StoreWithCopy(sourcePath, [&](const QString& name) {
        Transaction transaction;
        // The next number is read inside the insert's transaction. A patient with photos 1, 2 and
        // 5 gets 6, and a patient with none gets coalesce(null, 0) + 1 = 1.
        number = DbConnection::scalar(QStringLiteral("select coalesce(max(photonum), 0) + 1 from rxphotos "
                                                     "where patientId = ?"),
                                      {patient})
                     .toInt();
        DbConnection::exec(QStringLiteral("insert into rxphotos(patientId, Photo_dt, Notes, photopath, photonum) "
                                          "values(?, ?, ?, ?, ?)"),
                           {patient, DbDate(photo.date), photo.notes, name, number});
        transaction.commit();
        return true;
    });
    return number;
}

bool UpdateTreatmentPhoto(qint64 patient, int number, const TreatmentPhoto& photo,
                          const QString& storedName, const QString& sourcePath)
{
    const auto write = [&](const QString& name) {
        return WriteIfStillStored(kTable, kKeys, {patient, number}, [&] {
            DbConnection::exec(QStringLiteral("update rxphotos set Photo_dt = ?, Notes = ?, photopath = ? "
                                              "where patientId = ? and photonum = ?"),
                               {DbDate(photo.date), photo.notes, name, patient, number});
        });
    };
    // The stored file is never copied onto itself.
    if (sourcePath == PhotoPath(storedName))
        return write(storedName);
    // When the row is gone, StoreWithCopy has already removed the new copy and the old file stays.
    // The old file is considered for removal only once the row names the copy.
    if (!StoreWithCopy(sourcePath, write))
        return false;
    RemovePhotoFileIfUnused(storedName);
    return true;
}

bool DeleteTreatmentPhoto(qint64 patient, int number, const QString& storedName)
{
    const bool deleted = WriteIfStillStored(kTable, kKeys, {patient, number}, [&] {
        DbConnection::exec(QStringLiteral("delete from rxphotos where patientId = ? and photonum = ?"),
                           {patient, number});
    });
    if (deleted)
        RemovePhotoFileIfUnused(storedName);
    return deleted;
}

void RemovePhotoFileIfUnused(const QString& name)
{
    const QString path = PhotoPath(name);
    if (path.isEmpty())
        return;
    // The union gives a row when either table still names the file, and the file is deleted only
    // when the scalar is not valid.
    const bool named = DbConnection::scalar(QStringLiteral("select 1 from rxphotos where photopath = ? union all "
                                                           "select 1 from patient_details where patient_image = ?"),
                                            {name, name})
                           .isValid();
    if (!named)
        QFile::remove(path);
}

QList<ShownPhoto> PhotosOf(qint64 patient)
{
    QSqlQuery query = DbConnection::exec(
        QStringLiteral("select photonum, photopath, Notes from rxphotos where patientId = ? order by photonum"),
        {patient});
    QList<ShownPhoto> photos;
    // Rows arrive ordered by photonum, and each column is read by its position in the select.
    for (const QSqlQuery& row : QueryRows(query))
        photos.append({row.value(0).toInt(), row.value(1).toString(), row.value(2).toString()});
    return photos;
}

}  // namespace tovra
