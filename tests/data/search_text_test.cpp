/*
 * Checks how patient text is folded for searching: Unicode case folding after composing accents.
 * The stored search text holds name, mobile and file number on separate lines, and search patterns
 * that reach only the parts asked for. Older databases are upgraded: every patient's search text
 * is recomputed on opening, and the server's name index is rebuilt to hold three key columns plus
 * three included columns. The upgrade tests run with the engines given by OnBothEngines or
 * OnServer.
 */
#include "app/globals.h"
#include "app/working_database.h"
#include "data/db_connection.h"
#include "data/schema.h"
#include "data/search_text.h"
#include "support/engines.h"
#include "support/rows.h"

#include <QRegularExpression>
#include <QSqlQuery>

using namespace tovra;
using namespace tovra::test;

namespace {

TEST(SearchTextTest, FoldsCaseByUnicodeRules)
{
    const struct {
        QString text;
        QString folded;
    } cases[] = {
        {"SEÁN", "seán"},
        {"Sea\u0301n", "seán"},  // a decomposed accent is composed first
        {"ΟΔΥΣΣΕΎΣ", "οδυσσεύσ"},
        {"Ὀδυσσεύς", "ὀδυσσεύσ"},  // the final sigma folds to the plain one
        {"0555 100", "0555 100"},
    };
    // The streamed text names the failing case, since the folded values alone look alike.
    for (const auto& c : cases)
        EXPECT_EQ(FoldedForSearch(c.text), c.folded) << c.text.toStdString();
}

TEST(SearchTextTest, PatternsFindTheTypedTextInTheirPartsOnly)
{
    // The stored text has the form of the upgrade test's expectation: lowered name, newline,
    // mobile, newline, file number.
    const QString stored = PatientSearchText("Mary", "Ó Briain", "0555 7", "00031");
    const auto matches = [&](const QString& pattern) {
        // LIKE with '%' only, as the patterns hold no '_' here.
        QStringList pieces = pattern.split('%');
        for (QString& piece : pieces)
            piece = QRegularExpression::escape(piece);
        // Each piece between '%' signs is escaped and joined with '.*', and the whole is anchored.
        // DotMatchesEverythingOption lets '.*' cross the newlines between the parts, as LIKE's '%'
        // does.
        return QRegularExpression("^" + pieces.join(".*") + "$", QRegularExpression::DotMatchesEverythingOption)
            .match(stored)
            .hasMatch();
    };
    EXPECT_TRUE(matches(PatientSearchPattern("Ó BRI", PatientSearchParts::Name)));
    // A name-only pattern cannot reach the mobile line, so the mobile's digits are not found.
    EXPECT_FALSE(matches(PatientSearchPattern("0555", PatientSearchParts::Name)));
    EXPECT_TRUE(matches(PatientSearchPattern("0555", PatientSearchParts::NameOrMobile)));
    // The file number line is outside both choices of parts, so its digits are never found.
    EXPECT_FALSE(matches(PatientSearchPattern("0003", PatientSearchParts::NameOrMobile)));
}

using SearchColumnUpgradeTest = OnBothEngines<>;
TOVRA_ON_BOTH_ENGINES(SearchColumnUpgradeTest);

TEST_P(SearchColumnUpgradeTest, AnOlderDatabaseGetsTheFoldedTextOfEveryPatient)
{
    AddPatient("Seán", "Ó Briain", "00006", "0555 400", 1);
    AddPatient("Walk", "In", QString(), "0555 401", 1);
    // An older database: the text was the database's own, lowered for ASCII letters only.
    DbConnection::exec("update patient_details set patient_search = 'seÁn'");
    DbConnection::exec("update schema_version set version = 4");
    DbConnection::close();

    // Reopening with version 4 makes ConnectWorkingDatabase upgrade the file before the checks.
    ConnectWorkingDatabase(DbConnection::OpenMode::ExistingOnly);

    EXPECT_EQ(Scalar("select version from schema_version").toInt(), kSchemaVersion);
    QStringList texts;
    QSqlQuery rows = DbConnection::exec("select patient_search from patient_details order by patientid");
    while (rows.next())
        texts << rows.value(0).toString();
    // The walk-in patient has no file number, so its text ends with an empty third line after the
    // mobile.
    EXPECT_EQ(texts, (QStringList{"seán ó briain\n0555 400\n00006", "walk in\n0555 401\n"}));
}

using NameIndexOnServerTest = OnServer<>;

/// The patients' name index on the server as "key columns + columns it also holds".
QString NameIndexShape()
{
    // In pg_index, indnkeyatts counts the key columns, and indnatts minus that counts the columns
    // the index only carries along.
    QSqlQuery shape = DbConnection::exec("select i.indnkeyatts, i.indnatts - i.indnkeyatts from pg_index i "
                                         "join pg_class c on c.oid = i.indexrelid where c.relname = ?",
                                         {"patient_details_name"});
    // An empty string means no index of that name exists.
    return shape.next() ? shape.value(0).toString() + " + " + shape.value(1).toString() : QString();
}

TEST_F(NameIndexOnServerTest, NewAndUpgradedDatabasesHoldWhatTheTypeAheadShowsInTheNameIndex)
{
    // A new database's name index has three key columns and three carried columns.
    EXPECT_EQ(NameIndexShape(), "3 + 3");
    // A database of the former layout: the name index had the search text only.
    DbConnection::exec("drop index patient_details_name");
    // Rebuilds the index with three key columns and no carried ones; marking version 7 makes the
    // reopen below upgrade it back to 3 + 3.
    DbConnection::exec("create index patient_details_name on patient_details "
                       "(patient_firstname, patient_lastname, patient_search)");
    DbConnection::exec("update schema_version set version = 7");
    DbConnection::close();

    ConnectWorkingDatabase(DbConnection::OpenMode::ExistingOnly);

    EXPECT_EQ(Scalar("select version from schema_version").toInt(), kSchemaVersion);
    EXPECT_EQ(NameIndexShape(), "3 + 3");
}

}  // namespace
