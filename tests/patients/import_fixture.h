#pragma once

#include "support/clinic_test.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tovra::test {

/// A clinic for the patient import: employee 1 is the administrator (not a doctor), Anna
/// Baker is the doctor on board place 2 and Carl Diaz on place 1, an insurer "Allied
/// Health" besides "None", and files numbered automatically ("0000#").
class PatientImportTest : public ClinicTest {
protected:
    static constexpr qint64 kDoctorBaker = 2;
    static constexpr qint64 kDoctorDiaz = 3;
    static constexpr qint64 kInsurer = 2;

    void SetUp() override;

    /// Sets the clinic's patient numbering; mode 0 removes the set-up row.
    static void SetNumbering(int mode, const QString& prefix = QString());

    /// A stored patient (title 1, sex 1, Anna Baker, Allied Health "A-1"); returns its id.
    static qint64 AddPatient(const QString& first, const QString& last, const QString& mobile,
                             const QString& fileNo);
    /// Every patient as "file# first last mobile title sex", by id.
    static QStringList Patients();

    /// Path in the home folder.
    QString File(const QString& name) const;
    /// Copies a workbook of tests/patients/fixtures into the home folder; returns its path.
    QString Fixture(const QString& name, const QString& target = QString()) const;
    QString WriteFile(const QString& name, const QByteArray& bytes) const;
    /// An .xlsx whose sheet `sheet` holds the rows (after a sheet "Summary"). Cells that read
    /// as numbers are numeric cells, the others strings, alternately shared and inline, a
    /// shared one with a blank split into two runs; empty cells are left out.
    QString WriteXlsx(const QString& name, const QString& sheet, const QList<QStringList>& rows) const;
};

}  // namespace tovra::test
