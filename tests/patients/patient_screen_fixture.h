#pragma once

#include "support/clinic_test.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <memory>

namespace tovra::test {

/// The patient file screen over a clinic with two doctors, an insurance company besides
/// "None" and three diseases, numbering files automatically ("0000#") unless a test says
/// otherwise.
class PatientScreenTest : public ClinicTest {
protected:
    static constexpr qint64 kDoctorBaker = 2;
    static constexpr qint64 kDoctorDiaz = 3;
    static constexpr qint64 kInsurer = 2;  ///< "Allied Health"
    static constexpr qint64 kAsthma = 1;
    static constexpr qint64 kDiabetes = 2;
    static constexpr qint64 kMigraine = 3;

    void SetUp() override;
    void TearDown() override;

    /// Opens (or reopens) the screen with the current numbering mode.
    void OpenScreen();
    QWidget* screen() const { return screen_.get(); }

    template <class T = QWidget>
    T* Control(const QString& name) const
    {
        return Child<T>(screen_.get(), name);
    }
    /// Replaces the box's text as typed.
    void Type(const QString& box, const QString& text) const;
    /// Chooses the entry with this text as the user would.
    void Choose(const QString& comboName, const QString& text) const;
    void Tick(const QString& disease) const;
    /// Clicks an enabled button; fails the test when it is disabled.
    void Click(const QString& button) const;
    /// Clicks row `row` (0-based) of the patient list.
    void ClickListRow(int row) const;

    /// Fills every required field of a new patient (file number left as proposed).
    void EnterRequired(const QString& first, const QString& last, const QString& mobile) const;
    /// A patient row written straight into the database, as other screens write them.
    static qint64 AddPatient(const QString& first, const QString& last, const QString& fileNo,
                             const QString& mobile, qint64 doctor = kDoctorBaker,
                             qint64 insurance = 1, int sex = 1, int status = 1);

private:
    std::unique_ptr<QWidget> screen_;
};

}  // namespace tovra::test
