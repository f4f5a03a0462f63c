#include "patient_screen_fixture.h"

#include "app/globals.h"
#include "app/screen_registry.h"
#include "data/db_connection.h"
#include "ui/list_grid.h"

#include <QListWidget>
#include <QTest>

namespace tovra::test {

void PatientScreenTest::SetUp()
{
    ClinicTest::SetUp();
    const QString employee = QStringLiteral(
        "insert into employees(empId, emp_firstname, emp_lastname, emp_designation, emp_status) "
        "values(?, ?, ?, 1, 1)");
    DbConnection::exec(employee, {kDoctorBaker, "Anna", "Baker"});
    DbConnection::exec(employee, {kDoctorDiaz, "Carl", "Diaz"});
    DbConnection::exec("insert into patient_insurances(insid, ins_name) values(?, ?)",
                       {kInsurer, "Allied Health"});
    const QString disease = QStringLiteral("insert into diseases(diseaseid, disease_name) values(?, ?)");
    DbConnection::exec(disease, {kAsthma, "Asthma"});
    DbConnection::exec(disease, {kDiabetes, "Diabetes"});
    DbConnection::exec(disease, {kMigraine, "Migraine"});
    Clinic.PatientFileNoMode = 1;
    Clinic.PatientFileNoPrefix.clear();
}

void PatientScreenTest::TearDown()
{
    screen_.reset();
    ClinicTest::TearDown();
}

void PatientScreenTest::OpenScreen()
{
    screen_.reset(CreateScreen(QStringLiteral("frm_patient_registration")));
    ASSERT_NE(screen_, nullptr);
    screen_->show();
}

void PatientScreenTest::Type(const QString& box, const QString& text) const
{
    auto* edit = Control<QLineEdit>(box);
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

void PatientScreenTest::Choose(const QString& comboName, const QString& text) const
{
    auto* combo = Control<QComboBox>(comboName);
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString() << " is not in " << comboName.toStdString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

void PatientScreenTest::Tick(const QString& disease) const
{
    const auto items = Control<QListWidget>("lst_Disease")->findItems(disease, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    items.first()->setCheckState(Qt::Checked);
}

void PatientScreenTest::Click(const QString& button) const
{
    auto* push = Control<QPushButton>(button);
    ASSERT_TRUE(push->isEnabled()) << button.toStdString() << " is disabled";
    QTest::mouseClick(push, Qt::LeftButton);
}

void PatientScreenTest::ClickListRow(int row) const
{
    auto* grid = Control<ListGrid>("grd_Patient");
    const QModelIndex cell = grid->model()->index(row, 2);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
}

void PatientScreenTest::EnterRequired(const QString& first, const QString& last,
                                      const QString& mobile) const
{
    Type("txt_FirstName", first);
    Type("txt_LastName", last);
    Type("txt_Mobile", mobile);
    Choose("cmb_Sex", "Female");
    Choose("cmb_Doctor", "Anna Baker");
}

qint64 PatientScreenTest::AddPatient(const QString& first, const QString& last,
                                     const QString& fileNo, const QString& mobile, qint64 doctor,
                                     qint64 insurance, int sex, int status)
{
    const qint64 id = Scalar("select coalesce(max(patientid), 0) + 1 from patient_details").toLongLong();
    DbConnection::exec("insert into patient_details(patientid, patient_firstname, patient_lastname, "
                       "patient_regno, patient_mobileno, patient_doctor, patient_insurance, "
                       "patient_sex, patient_status) values(?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {id, first, last, fileNo.isNull() ? QVariant() : QVariant(fileNo), mobile,
                        doctor, insurance, sex, status});
    return id;
}

}  // namespace tovra::test
