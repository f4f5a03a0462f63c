/*
 * Tests the employees screen: entering, editing, deleting and searching employees, and the
 * handling of places on the appointment board, which are stored in emp_rights. The fixture adds a
 * Cardiology speciality, and helpers fill a doctor's fields, pick a grid row and read stored or
 * shown places back. Tests answer the next question through prompts() before clicking. Where
 * another computer acts while a question is on screen, a callback runs at that moment.
 * PlaceReplacementTest reuses the fixture to check where the holder of a place goes when a new
 * doctor takes that place.
 */
#include "support/screen_test.h"

#include "data/db_connection.h"

#include <QComboBox>
#include <QLabel>

namespace tovra::test {
namespace {

constexpr qint64 kAdministrator = 1;  // the seeded employee behind the default login

class EmployeesTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        cardiology_ = AddSpeciality(QStringLiteral("Cardiology"));
    }

    /// Fills the entry fields of a doctor of cardiology.
    void TypeDoctor(const QString& first, const QString& last, const QString& place)
    {
        Pick(QStringLiteral("cmb_Title"), QStringLiteral("Dr."));
        Type(QStringLiteral("txt_FirstName"), first);
        Type(QStringLiteral("txt_LastName"), last);
        Pick(QStringLiteral("cmb_Designation"), QStringLiteral("Doctor"));
        Pick(QStringLiteral("cmb_Speciality"), QStringLiteral("Cardiology"));
        Pick(QStringLiteral("cmb_Order"), place);
    }
    // Fails the test if no grid row has that first name; otherwise selects the row, so the form
    // loads that employee.
    void PickEmployee(const QString& firstName)
    {
        const int row = GridRow(QStringLiteral("grd_Employee"), QStringLiteral("First Name"), firstName);
        ASSERT_GE(row, 0) << firstName.toStdString();
        ClickRow(QStringLiteral("grd_Employee"), row);
    }
    // Looks the employee up by first name, so that name must be unique among employees.
    static qint64 IdOf(const QString& firstName)
    {
        return Scalar(QStringLiteral("select empId from employees where emp_firstname = ?"), {firstName}).toLongLong();
    }
    /// The employee's stored place on the appointment board.
    static QVariant Place(qint64 employee)
    {
        return Scalar(QStringLiteral("select emp_rights from employees where empId = ?"), {employee});
    }
    // A first name that is not in the grid gives row -1, and value() then returns an empty string.
    QString ShownPlace(const QString& firstName) const
    {
        const int row = GridRow(QStringLiteral("grd_Employee"), QStringLiteral("First Name"), firstName);
        return GridColumn(QStringLiteral("grd_Employee"), QStringLiteral("App Order")).value(row);
    }

    qint64 cardiology_ = 0;
};

TEST_F(EmployeesTest, ANewDoctorIsStoredWithEveryField)
{
    Open(QStringLiteral("frm_employees"));
    // The speciality list stays disabled until a designation is picked.
    EXPECT_FALSE(Enabled(QStringLiteral("cmb_Speciality")));
    // The surrounding spaces and the apostrophe check that names are trimmed and stored with
    // correct quoting.
    TypeDoctor(QStringLiteral(" Seán "), QStringLiteral(" O'Brien "), QStringLiteral("2"));
    Type(QStringLiteral("txt_Degree"), QStringLiteral(" MD, FRCP "));
    EXPECT_TRUE(Enabled(QStringLiteral("cmd_save")));
    Click(QStringLiteral("cmd_save"));

    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Stored successfully!!!"));
    // Expects Dr. to be stored as title 5 and Doctor as designation 1, with the degree trimmed and
    // place 2 kept in emp_rights.
    EXPECT_EQ(Count(QStringLiteral("employees"),
                    QStringLiteral("emp_title = 5 and emp_firstname = 'Seán' and emp_lastname = 'O''Brien' and "
                                   "emp_designation = 1 and emp_dept = ? and emp_degree = 'MD, FRCP' and "
                                   "emp_rights = 2 and emp_status = 1 and emp_date_created is not null"),
                    {cardiology_}),
              1);
    EXPECT_EQ(ShownPlace(QStringLiteral("Seán")), QStringLiteral("2"));
    EXPECT_EQ(Picked(QStringLiteral("cmb_Order")), QStringLiteral("Hide")) << "the form is cleared";
}

TEST_F(EmployeesTest, ANewDoctorOnAHeldPlaceAnsweredNoIsSavedHidden)
{
    const qint64 ann = AddEmployee(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, cardiology_, 3);
    Open(QStringLiteral("frm_employees"));
    TypeDoctor(QStringLiteral("Bob"), QStringLiteral("Ray"), QStringLiteral("3"));
    // Answering no still saves the new doctor, but on place 9, which is listed as Hide, and leaves
    // Ann on 3.
    prompts().answerQuestion(false);
    Click(QStringLiteral("cmd_save"));

    EXPECT_EQ(Questions(), QStringList{QStringLiteral("This place assigned to Ann Lee. You want to replace?")});
    EXPECT_EQ(Place(IdOf(QStringLiteral("Bob"))).toInt(), 9);
    EXPECT_EQ(Place(ann).toInt(), 3);
    EXPECT_EQ(ShownPlace(QStringLiteral("Bob")), QStringLiteral("Hide"));
}

TEST_F(EmployeesTest, APlaceGivenToSomeoneElseWhileAskingIsRefused)
{
    const qint64 ann = AddEmployee(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, cardiology_, 3);
    Open(QStringLiteral("frm_employees"));
    TypeDoctor(QStringLiteral("Bob"), QStringLiteral("Ray"), QStringLiteral("3"));
    // While the question is on screen, another computer gives place 3 to Cid.
    const auto cidTakesThePlace = [&] {
        DbConnection::exec(QStringLiteral("update employees set emp_rights = 9 where empId = ?"), {ann});
        AddEmployee(QStringLiteral("Cid"), QStringLiteral("Moe"), 1, cardiology_, 3);
    };
    prompts().answerQuestion(true, cidTakesThePlace);
    Click(QStringLiteral("cmd_save"));

    // The yes answer is not applied: Bob is not stored and Cid keeps place 3, because the place
    // changed hands while the question was shown.
    EXPECT_EQ(Count(QStringLiteral("employees"), QStringLiteral("emp_firstname = 'Bob'")), 0);
    EXPECT_EQ(Place(IdOf(QStringLiteral("Cid"))).toInt(), 3);
    EXPECT_TRUE(prompts().lastMessage().contains(QStringLiteral("meanwhile")));
    EXPECT_FALSE(prompts().shown().back().underWriteLock);
}

TEST_F(EmployeesTest, TheSpecialityListsOfferNoneOnce)
{
    Open(QStringLiteral("frm_employees"));
    const auto* list = Control<QComboBox>(QStringLiteral("cmb_Speciality"));
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    // None must appear exactly once among the speciality entries.
    EXPECT_EQ(entries.count(QStringLiteral("None")), 1) << entries.join(u'|').toStdString();
}

struct Replacement {
    const char* name;
    // This place is set on the seeded administrator before the five doctors are added.
    int administratorPlace;  ///< the seeded hidden employee
    // The place that the former holder of place 3 must end on.
    int holderMovesTo;
};

class PlaceReplacementTest : public EmployeesTest, public ::testing::WithParamInterface<Replacement> {};

TEST_P(PlaceReplacementTest, TheHolderMovesAfterTheHighestPlaceInUse)
{
    DbConnection::exec(QStringLiteral("update employees set emp_rights = ? where empId = ?"),
                       {GetParam().administratorPlace, kAdministrator});
    qint64 holder = 0;
    // Fills places 1 to 5 and keeps the id of the doctor on place 3.
    for (int place = 1; place <= 5; ++place) {
        const qint64 id = AddEmployee(QStringLiteral("Doc%1").arg(place), QStringLiteral("Lee"), 1, cardiology_, place);
        if (place == 3)
            holder = id;
    }
    Open(QStringLiteral("frm_employees"));
    TypeDoctor(QStringLiteral("Bob"), QStringLiteral("Ray"), QStringLiteral("3"));
    prompts().answerQuestion(true);
    Click(QStringLiteral("cmd_save"));

    // The holder moves to one past the highest place in use. With the administrator on 0 the
    // highest place is 5, which gives 6. With the administrator hidden on 9 the highest is 9,
    // which gives 10.
    EXPECT_EQ(Place(holder).toInt(), GetParam().holderMovesTo);
    EXPECT_EQ(Place(IdOf(QStringLiteral("Bob"))).toInt(), 3);
    // Only Bob is left on place 3.
    EXPECT_EQ(Count(QStringLiteral("employees"), QStringLiteral("emp_rights = 3")), 1);
}

INSTANTIATE_TEST_SUITE_P(Places, PlaceReplacementTest,
                         ::testing::Values(Replacement{"StaysOnTheBoard", 0, 6},
                                           Replacement{"LeavesTheBoardPastAHiddenNine", 9, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EmployeesTest, EditingToAHeldPlaceAnsweredYesSwapsThePlaces)
{
    const qint64 ann = AddEmployee(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, cardiology_, 2);
    const qint64 bob = AddEmployee(QStringLiteral("Bob"), QStringLiteral("Ray"), 1, cardiology_, 5);
    Open(QStringLiteral("frm_employees"));
    PickEmployee(QStringLiteral("Ann"));
    // Loading Ann shows her stored place and puts the form into editing, with modify enabled and
    // save disabled.
    EXPECT_EQ(Picked(QStringLiteral("cmb_Order")), QStringLiteral("2"));
    EXPECT_TRUE(Enabled(QStringLiteral("cmd_modify")));
    EXPECT_FALSE(Enabled(QStringLiteral("cmd_save")));

    Pick(QStringLiteral("cmb_Order"), QStringLiteral("5"));
    // A second field changed in the same edit must be stored along with the swap.
    Type(QStringLiteral("txt_LastName"), QStringLiteral("Lee-Smith"));
    prompts().answerQuestion(true);
    Click(QStringLiteral("cmd_modify"));

    EXPECT_EQ(Questions(), QStringList{QStringLiteral("This place assigned to Bob Ray. You want to replace?")});
    // A yes answer swaps the places: Ann takes Bob's 5 and Bob takes her former 2.
    EXPECT_EQ(Place(ann).toInt(), 5);
    EXPECT_EQ(Place(bob).toInt(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("select emp_lastname from employees where empId = ?"), {ann}).toString(),
              QStringLiteral("Lee-Smith"));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Stored successfully!!!"));
}

TEST_F(EmployeesTest, AHiddenEmployeeEditedToAHeldPlaceAnsweredNoStaysHidden)
{
    const qint64 ann = AddEmployee(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, cardiology_, 9);
    const qint64 bob = AddEmployee(QStringLiteral("Bob"), QStringLiteral("Ray"), 1, cardiology_, 4);
    Open(QStringLiteral("frm_employees"));
    PickEmployee(QStringLiteral("Ann"));
    Pick(QStringLiteral("cmb_Order"), QStringLiteral("4"));
    prompts().answerQuestion(false);
    Click(QStringLiteral("cmd_modify"));

    // A no answer keeps Ann hidden on 9 and leaves Bob on 4.
    EXPECT_EQ(Place(ann).toInt(), 9);
    EXPECT_EQ(Place(bob).toInt(), 4);
}

TEST_F(EmployeesTest, PlacesOutsideTheBoardAreListedAsHide)
{
    AddEmployee(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, cardiology_, 0);
    AddEmployee(QStringLiteral("Bob"), QStringLiteral("Ray"), 1, cardiology_, 12);
    AddEmployee(QStringLiteral("Cy"), QStringLiteral("Day"), 1, cardiology_, 8);
    Open(QStringLiteral("frm_employees"));
    // Places 0 and 12 are shown as Hide while 8 is shown as itself. Loading Bob's 12 picks Hide in
    // the place list.
    EXPECT_EQ(ShownPlace(QStringLiteral("Ann")), QStringLiteral("Hide"));
    EXPECT_EQ(ShownPlace(QStringLiteral("Bob")), QStringLiteral("Hide"));
    EXPECT_EQ(ShownPlace(QStringLiteral("Cy")), QStringLiteral("8"));
    PickEmployee(QStringLiteral("Bob"));
    EXPECT_EQ(Picked(QStringLiteral("cmb_Order")), QStringLiteral("Hide"));
}

TEST_F(EmployeesTest, StaffHaveNoPlaceButStillNeedASpeciality)
{
    Open(QStringLiteral("frm_employees"));
    Pick(QStringLiteral("cmb_Title"), QStringLiteral("Ms."));
    Type(QStringLiteral("txt_FirstName"), QStringLiteral("Nora"));
    Type(QStringLiteral("txt_LastName"), QStringLiteral("Kane"));
    Pick(QStringLiteral("cmb_Designation"), QStringLiteral("Doctor"));
    Pick(QStringLiteral("cmb_Speciality"), QStringLiteral("Cardiology"));
    // Switching from Doctor to Nurse disables the place list and resets the speciality to None,
    // but the star still marks the speciality as required.
    Pick(QStringLiteral("cmb_Designation"), QStringLiteral("Nurse"));

    EXPECT_FALSE(Enabled(QStringLiteral("cmb_Order")));
    EXPECT_EQ(Picked(QStringLiteral("cmb_Speciality")), QStringLiteral("None"));
    EXPECT_FALSE(Control<QLabel>(QStringLiteral("lbl_Speciality_Star"))->isHidden());
    // For staff, save stays enabled without a speciality, and the check happens on click: it shows
    // a message and stores nothing.
    EXPECT_TRUE(Enabled(QStringLiteral("cmd_save")));
    Click(QStringLiteral("cmd_save"));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Select the Speciality"));
    EXPECT_EQ(Count(QStringLiteral("employees"), QStringLiteral("emp_firstname = 'Nora'")), 0);

    Pick(QStringLiteral("cmb_Speciality"), QStringLiteral("Cardiology"));
    Click(QStringLiteral("cmd_save"));
    // Picking a speciality again lets the nurse be stored, with designation 2.
    EXPECT_EQ(Count(QStringLiteral("employees"), QStringLiteral("emp_firstname = 'Nora' and emp_designation = 2")), 1);
}

TEST_F(EmployeesTest, ADoctorCannotBeSavedWithoutASpeciality)
{
    Open(QStringLiteral("frm_employees"));
    TypeDoctor(QStringLiteral("Bob"), QStringLiteral("Ray"), QStringLiteral("1"));
    Pick(QStringLiteral("cmb_Speciality"), QStringLiteral("None"));
    // For a doctor, picking None disables save outright, unlike the nurse case above.
    EXPECT_FALSE(Enabled(QStringLiteral("cmd_save")));
}

TEST_F(EmployeesTest, AnEmployeeOtherRecordsNameIsKept)
{
    const qint64 ann = AddEmployee(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, cardiology_, 1);
    // An appointment and a patient that refer to Ann are what block her deletion.
    DbConnection::exec(QStringLiteral("insert into appointments(app_doctor, app_patientId) values(?, 1)"), {ann});
    DbConnection::exec(QStringLiteral("insert into patient_details(patient_firstname, patient_doctor) values('Tom', ?)"), {ann});
    Open(QStringLiteral("frm_employees"));

    const struct {
        const char* firstName;
        const char* refusal;
    } cases[] = {
        {"Ann", "This employee cannot be deleted: appointments and patients still refer to it."},
        {"System", "This employee cannot be deleted: logins still refer to it."},
    };
    // Ann is refused because an appointment and a patient refer to her. The employee first-named
    // System is refused because logins refer to it.
    for (const auto& c : cases) {
        PickEmployee(QLatin1String(c.firstName));
        Click(QStringLiteral("cmd_delete"));
        EXPECT_EQ(prompts().lastMessage(), QLatin1String(c.refusal));
    }
    // Both refusals come before any confirmation question, and both employees remain stored.
    EXPECT_TRUE(Questions().isEmpty());
    EXPECT_EQ(Count(QStringLiteral("employees")), 2);
}

TEST_F(EmployeesTest, DeleteRemovesAPickedEmployeeOnce)
{
    AddEmployee(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, cardiology_, 1);
    Open(QStringLiteral("frm_employees"));
    PickEmployee(QStringLiteral("Ann"));
    prompts().answerQuestion(true);
    Click(QStringLiteral("cmd_delete"));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Deleted successfully!!!"));
    EXPECT_EQ(Count(QStringLiteral("employees"), QStringLiteral("emp_firstname = 'Ann'")), 0);

    prompts().clear();
    Click(QStringLiteral("cmd_delete"));
    // After a delete the selection is cleared, so a second click shows no prompt at all.
    EXPECT_TRUE(prompts().shown().isEmpty()) << "the pick is forgotten after a delete";
}

TEST_F(EmployeesTest, SearchFindsPartOfTheFullNameAndFilters)
{
    AddEmployee(QStringLiteral("Pat"), QStringLiteral("O'Neil"), 1, cardiology_, 1);
    AddEmployee(QStringLiteral("Pat"), QStringLiteral("Kelly"), 2, 0, 9);
    Open(QStringLiteral("frm_employees"));

    // "t o'n" spans the end of Pat and the start of O'Neil, so the search runs on the full name
    // and copes with the apostrophe.
    Type(QStringLiteral("txt_s_EmployeeName"), QStringLiteral("t o'n"));
    Click(QStringLiteral("cmd_Search"));
    EXPECT_EQ(GridColumn(QStringLiteral("grd_Employee"), QStringLiteral("Last Name")), QStringList{QStringLiteral("O'Neil")});

    Type(QStringLiteral("txt_s_EmployeeName"), QStringLiteral("Pat"));
    Pick(QStringLiteral("cmb_s_Speciality"), QStringLiteral("Cardiology"));
    // Picking Nurse resets the speciality filter to All and disables it. The earlier Cardiology
    // pick therefore has no effect, and only the nurse Kelly is found.
    Pick(QStringLiteral("cmb_s_Designation"), QStringLiteral("Nurse"));
    EXPECT_EQ(Picked(QStringLiteral("cmb_s_Speciality")), QStringLiteral("All"));
    EXPECT_FALSE(Enabled(QStringLiteral("cmb_s_Speciality")));
    Click(QStringLiteral("cmd_Search"));
    EXPECT_EQ(GridColumn(QStringLiteral("grd_Employee"), QStringLiteral("Last Name")), QStringList{QStringLiteral("Kelly")});

    Type(QStringLiteral("txt_s_EmployeeName"), QStringLiteral("Zed"));
    Click(QStringLiteral("cmd_Search"));
    // A search with no match shows this message.
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("No search result found"));
}

}  // namespace
}  // namespace tovra::test
