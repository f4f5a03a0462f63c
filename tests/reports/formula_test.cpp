// Selection formulas select exactly the rows they describe, through the treatments report
// (treatments grouped by speciality), and every malformed formula is refused with a
// message for the user.

#include "report_test_support.h"
#include "support/clinic_test.h"

#include "reports/formula_error.h"
#include "reports/formula_text.h"
#include "reports/formula_translator.h"
#include "reports/report_catalogue.h"
#include "reports/report_fields.h"

namespace tovra::test {
namespace {

// The treatments report's id in the report catalogue; every query in this file goes through it.
constexpr int kTreatmentsReport = 27;

class FormulaTest : public ClinicTest {
protected:
    void SetUp() override
    {
        ClinicTest::SetUp();
        // Speciality ids 2 to 4 are the deptid values the formulas test. O'Neil Care carries a
        // quote for the doubled-quote case.
        AddSpeciality(QStringLiteral("Cardiology"), 2);
        AddSpeciality(QStringLiteral("Dentistry"), 3);
        AddSpeciality(QStringLiteral("O'Neil Care"), 4);
        // The arguments after the name are speciality, price in cents, treatment id and creation
        // date. The names carry a quote, %, * and _ so escaping can be tested, and Whitening's
        // 14:30 time shows a date matching its whole day.
        AddTreatment(QStringLiteral("ECG"), 2, 4500, 1, QStringLiteral("2024-03-05"));
        AddTreatment(QStringLiteral("Stress Test"), 2, 12050, 2, QStringLiteral("2024-03-06"));
        AddTreatment(QStringLiteral("Filling"), 3, 1250, 3, QStringLiteral("2024-02-28"));
        AddTreatment(QStringLiteral("Whitening 50% off"), 3, 9900, 4, QStringLiteral("2024-03-05 14:30:00"));
        AddTreatment(QStringLiteral("Crown*Gold"), 3, 30000, 5, QStringLiteral("2024-04-01"));
        AddTreatment(QStringLiteral("O'Brien Scan"), 4, 1250, 6, QStringLiteral("2024-03-07"));
        AddTreatment(QStringLiteral("root_canal"), 3, 20000, 7, QStringLiteral("2024-03-05"));
    }

    // Reads the report with the formula as its selection and returns the first column, the
    // treatment name, sorted. The sort is case-sensitive, so root_canal comes after every
    // capitalised name. A FormulaError from the translation propagates to the caller.
    static QStringList Selected(const QString& formula)
    {
        const std::vector<ReportRow> rows = ReadReportRows(*FindReportDefinition(kTreatmentsReport), formula);
        QStringList names;
        for (const ReportRow& row : rows)
            names << row.values.front().toString();
        names.sort();
        return names;
    }
};

struct SelectionCase {
    const char* formula;
    QStringList expected;
};

TEST_F(FormulaTest, SelectsExactlyTheDescribedRows)
{
    const QStringList all = {"Crown*Gold", "ECG",        "Filling", "O'Brien Scan", "Stress Test",
                             "Whitening 50% off", "root_canal"};
    // Worked prices, in cents: "> 120" means above 12000 and keeps 12050, 20000 and 30000. "+ 10 >
    // 60" means price above 5000 and adds Whitening at 9900. With "and" first, deptid=2 or
    // (deptid=4 and price>10000) drops O'Brien at 1250. The date "> #Mar 05, 2024#" leaves out
    // Whitening although its time is later that day.
    const SelectionCase cases[] = {
        {"", all},
        {"   ", all},
        {"{departments.deptid}=2", {"ECG", "Stress Test"}},
        {" {DEPARTMENTS.DeptId} = 2 ", {"ECG", "Stress Test"}},
        // Amounts are stored in cents: 12.50 is 1250.
        {"{treatments.treat_price} = 12.50", {"Filling", "O'Brien Scan"}},
        {"{treatments.treat_price} > 120", {"Crown*Gold", "Stress Test", "root_canal"}},
        {"{treatments.treat_price} >= 120.5", {"Crown*Gold", "Stress Test", "root_canal"}},
        {"{treatments.treat_price} < 12.505", {"Filling", "O'Brien Scan"}},
        {"{treatments.treat_price} + 10 > 60", {"Crown*Gold", "Stress Test", "Whitening 50% off", "root_canal"}},
        {"{treatments.treatid} = 1 + 1", {"Stress Test"}},
        {"{treatments.treatid} <> -1 and {treatments.treatid} <= 1", {"ECG"}},
        {"{treatments.treat_name} = 'ECG'", {"ECG"}},
        {"{treatments.treat_name} = \"ECG\"", {"ECG"}},
        {"{departments.dept_name} = 'O''Neil Care'", {"O'Brien Scan"}},
        // like: * any text, ? one character, letter case ignored, % and _ literal.
        {"{treatments.treat_name} like '*test*'", {"Stress Test"}},
        {"{treatments.treat_name} like 'f?lling'", {"Filling"}},
        {"{treatments.treat_name} like '*50%*'", {"Whitening 50% off"}},
        {"{treatments.treat_name} like '*_*'", {"root_canal"}},
        {"{treatments.treat_name} like '*\\**'", {"Crown*Gold"}},
        {"{treatments.treat_name} like '*O''Brien*'", {"O'Brien Scan"}},
        {"{treatments.treatid} in [1,3,5]", {"Crown*Gold", "ECG", "Filling"}},
        {"{treatments.treatid} in []", {}},
        {"{treatments.treat_name} in ['ECG', 'Filling']", {"ECG", "Filling"}},
        // Dates stand for the whole day, so a stored date-time on that day matches too.
        {"{treatments.treat_date_created} = #Mar 05, 2024#", {"ECG", "Whitening 50% off", "root_canal"}},
        {"{treatments.treat_date_created} >= #06-Mar-2024# and {treatments.treat_date_created} <= #Mar 07, 2024#",
         {"O'Brien Scan", "Stress Test"}},
        {"{treatments.treat_date_created} < #Mar 05, 2024#", {"Filling"}},
        {"{treatments.treat_date_created} > #Mar 05, 2024#", {"Crown*Gold", "O'Brien Scan", "Stress Test"}},
        {"#Apr 01, 2024# <= {treatments.treat_date_created}", {"Crown*Gold"}},
        {"{treatments.treat_date_created} <> #Mar 05, 2024#",
         {"Crown*Gold", "Filling", "O'Brien Scan", "Stress Test"}},
        {"{treatments.treat_date_created} in [#Mar 05, 2024#, #2024-04-01#]",
         {"Crown*Gold", "ECG", "Whitening 50% off", "root_canal"}},
        {"{treatments.treat_name}+' '+{departments.dept_name} like '*test card*'", {"Stress Test"}},
        {"not {departments.deptid}=3", {"ECG", "O'Brien Scan", "Stress Test"}},
        {"not ({departments.deptid}=2 or {departments.deptid}=3)", {"O'Brien Scan"}},
        // "and" binds tighter than "or".
        {"{departments.deptid}=2 or {departments.deptid}=4 and {treatments.treat_price}>100", {"ECG", "Stress Test"}},
        {"({departments.deptid}=2 or {departments.deptid}=4) and {treatments.treat_price}<100",
         {"ECG", "O'Brien Scan"}},
        {"{Treatments.TREAT_NAME} LIKE '*ecg*' OR {treatments.treatid} IN [6]", {"ECG", "O'Brien Scan"}},
    };
    // Each failing case is reported with its formula, and the loop goes on.
    for (const SelectionCase& c : cases)
        EXPECT_EQ(Selected(QString::fromUtf8(c.formula)), c.expected) << c.formula;
}

TEST_F(FormulaTest, TextsBuiltByTheSharedBuilderAreFoundLiterally)
{
    const struct {
        QString typed;
        QStringList expected;
    } cases[] = {
        {QStringLiteral("50%"), {"Whitening 50% off"}},
        {QStringLiteral("*"), {"Crown*Gold"}},
        {QStringLiteral("_"), {"root_canal"}},
        {QStringLiteral("o'b"), {"O'Brien Scan"}},
        {QStringLiteral("?"), {}},
    };
    // FormulaContains escapes the typed text, so %, *, _ and a quote match only themselves. "?"
    // matches no name, since none has a question mark.
    for (const auto& c : cases) {
        const QString formula = FormulaField(QStringLiteral("treatments.treat_name")) + QStringLiteral(" like ") +
                                FormulaContains(c.typed);
        EXPECT_EQ(Selected(formula), c.expected) << formula.toStdString();
    }
    // FormulaAnd drops the empty part and parenthesises each other part, so the or stays whole.
    // Deptid 2 or 3, and price under 10000 cents, keeps ECG 4500, Filling 1250 and Whitening 9900,
    // and leaves out Stress Test 12050.
    const QString bothParts = FormulaAnd({FormulaField("departments.deptid") + "=2 or " +
                                              FormulaField("departments.deptid") + "=3",
                                          QString(), FormulaField("treatments.treat_price") + "<100"});
    EXPECT_EQ(Selected(bothParts), QStringList({"ECG", "Filling", "Whitening 50% off"}));
    EXPECT_EQ(Selected(FormulaField("treatments.treat_date_created") + "=" + FormulaDate(QDate(2024, 3, 7))),
              QStringList({"O'Brien Scan"}));
    // FormulaText doubles the quote, the same form the O'Neil Care case writes by hand.
    EXPECT_EQ(Selected(FormulaField("departments.dept_name") + "=" + FormulaText("O'Neil Care")),
              QStringList({"O'Brien Scan"}));
}

TEST_F(FormulaTest, MalformedFormulasAreRefusedWithAMessage)
{
    // The list covers an unknown column, a table outside the report, a three-part name, and
    // unclosed braces, quotes, lists and parentheses. It also covers a missing or doubled
    // operator, mismatched types, an impossible date, SQL after a condition and a number too
    // large.
    const char* malformed[] = {
        "{treatments.nosuch}=1",
        "{patient_details.patientid}=1",
        "{x.y.z}=1",
        "{treatments.treat_name",
        "{treatments.treat_name}='abc",
        "{treatments.treatid}=",
        "{treatments.treatid}==1",
        "{treatments.treatid}=1 and",
        "({treatments.treatid}=1",
        "{treatments.treatid}=1)",
        "{treatments.treat_name}",
        "12",
        "{treatments.treatid}='1'",
        "{treatments.treatid} = #Mar 05, 2024#",
        "{treatments.treat_price} > {treatments.treatid}",
        "{treatments.treat_name} like {treatments.treat_name}",
        "{treatments.treatid} like '1*'",
        "{treatments.treatid} in [{treatments.treatid}]",
        "{treatments.treatid} in [1,2",
        "{treatments.treat_date_created} = #Feb 30, 2024#",
        "{treatments.treat_date_created} = #tomorrow#",
        "not {treatments.treatid}",
        "{treatments.treatid}=1 and 2",
        "{treatments.treatid} = 1; drop table treatments",
        "{treatments.treatid} = 1 union select 1",
        "-{treatments.treat_name} = 'x'",
        "{treatments.treat_price} > 99999999999999999",
    };
    for (const char* formula : malformed) {
        // Only FormulaError is caught: any other exception fails the test, and a formula that runs
        // reaches ADD_FAILURE.
        try {
            Selected(QString::fromUtf8(formula));
            ADD_FAILURE() << "accepted: " << formula;
        } catch (const FormulaError& error) {
            const QString message = QString::fromUtf8(error.what());
            EXPECT_TRUE(message.startsWith(QStringLiteral("The report selection is not valid: "))) << formula;
            // The message must not show text of the generated query, such as "select " or
            // "t.treat".
            EXPECT_FALSE(message.contains(QStringLiteral("select "))) << message.toStdString();
            EXPECT_FALSE(message.contains(QStringLiteral("t.treat"))) << message.toStdString();
        }
    }
    // Seven treatments remain, so neither the drop nor the union formula changed the table.
    EXPECT_EQ(Count(QStringLiteral("treatments")), 7);
}

TEST_F(FormulaTest, DeepNestingIsRefusedAndLongChainsRun)
{
    const QStringList all = {"Crown*Gold", "ECG",        "Filling", "O'Brien Scan", "Stress Test",
                             "Whitening 50% off", "root_canal"};
    const QString cardiology = QStringLiteral("{departments.deptid}=2");
    // Repeats open levels times before the condition and close as many times after: nested(2, "(",
    // ")") gives "(({departments.deptid}=2))".
    const auto nested = [&](int levels, const char* open, const char* close) {
        return QString::fromUtf8(open).repeated(levels) + cardiology + QString::fromUtf8(close).repeated(levels);
    };
    // The deepest nesting taken, each level adding an "or" inside its parentheses.
    EXPECT_EQ(Selected(nested(32, "(", " or {departments.deptid}=99)")), QStringList({"ECG", "Stress Test"}));
    // Sixteen nots cancel in pairs, so the result is cardiology's two treatments.
    EXPECT_EQ(Selected(nested(16, "not (", ")")), QStringList({"ECG", "Stress Test"}));

    const QString tooDeep = QStringLiteral("The report selection is not valid: it nests more than 32 levels deep");
    // Thirty-three parentheses, and 3000 parentheses, nots or unary minuses, each fail with the
    // same depth message rather than any other error.
    for (const QString& deep : {nested(33, "(", ")"), nested(3000, "(", ")"), nested(3000, "not ", ""),
                                QStringLiteral("-").repeated(3000) + QStringLiteral("2 = {departments.deptid}")}) {
        try {
            Selected(deep);
            // Only the first 40 characters of an accepted formula are printed.
            ADD_FAILURE() << "accepted " << deep.left(40).toStdString();
        } catch (const FormulaError& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), tooDeep);
        }
    }

    QStringList everyTreatment;
    for (int id = 1; id <= 300; ++id)
        everyTreatment << QStringLiteral("{treatments.treatid}=%1").arg(id);
    // Three hundred conditions side by side are a chain, not nesting, and are accepted. Joined by
    // or, they keep all seven ids; joined by and, no row has every id.
    EXPECT_EQ(Selected(everyTreatment.join(QStringLiteral(" or "))), all);
    EXPECT_EQ(Selected(everyTreatment.join(QStringLiteral(" and "))), QStringList());
}

TEST_F(FormulaTest, ValuesAreBoundNeverWrittenIntoTheSql)
{
    const ReportDefinition& report = *FindReportDefinition(kTreatmentsReport);
    // The expected binds show the doubled quote undone and 12.5 turned into 1250 cents. Both stay
    // out of condition.sql, which holds neither drop nor any 12.
    const SqlCondition condition = TranslateFormula(
        QStringLiteral("{treatments.treat_name} = 'x''; drop table treatments; --' or {treatments.treat_price} = 12.5"),
        ReportFieldResolver(report));
    EXPECT_FALSE(condition.sql.contains(QStringLiteral("drop")));
    EXPECT_FALSE(condition.sql.contains(QStringLiteral("12")));
    EXPECT_EQ(condition.binds, QVariantList({QStringLiteral("x'; drop table treatments; --"), qint64(1250)}));
}

TEST(FormulaTextValueTest, ReadsOneQuotedTextOnly)
{
    // Exactly one quoted text is read, with its doubled quotes undone, and an empty input gives an
    // empty result. An unquoted text, a sum, an open quote or a number throws.
    EXPECT_EQ(FormulaTextValue(QStringLiteral("'Mar 01, 2024'")), QStringLiteral("Mar 01, 2024"));
    EXPECT_EQ(FormulaTextValue(FormulaText(QStringLiteral("O'Brien's Clinic"))), QStringLiteral("O'Brien's Clinic"));
    EXPECT_EQ(FormulaTextValue(QString()), QString());
    for (const char* bad : {"Mar 01, 2024", "'a' + 'b'", "'open", "12"})
        EXPECT_THROW(FormulaTextValue(QString::fromUtf8(bad)), FormulaError) << bad;
}

TEST(FormulaTextTest, BuildsTheFormulaForms)
{
    EXPECT_EQ(FormulaField(QStringLiteral("invoices.inv_id")), QStringLiteral("{invoices.inv_id}"));
    EXPECT_EQ(FormulaText(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    EXPECT_EQ(FormulaContains(QStringLiteral("a*b?c\\")), QStringLiteral("'*a\\*b\\?c\\\\*'"));
    EXPECT_EQ(FormulaDate(QDate(2024, 3, 5)), QStringLiteral("#Mar 05, 2024#"));
    EXPECT_EQ(FormulaDateText(QDate(2024, 12, 25)), QStringLiteral("'Dec 25, 2024'"));
    // FormulaAnd drops null and blank parts. One remaining part is left bare; several are each
    // parenthesised and joined by and.
    EXPECT_EQ(FormulaAnd({QString(), QStringLiteral("a=1"), QStringLiteral(" ")}), QStringLiteral("a=1"));
    EXPECT_EQ(FormulaAnd({QStringLiteral("a=1 or b=2"), QStringLiteral("c=3")}),
              QStringLiteral("(a=1 or b=2) and (c=3)"));
}

}  // namespace
}  // namespace tovra::test
