/*
 * Runs the backup and restore screens as a user would: it opens them by name through CreateScreen,
 * clicks their buttons and reads what they show. prompts() gives queued answers to file dialogs
 * and questions and records every message shown, and platform() records the codes the program was
 * asked to quit with. Title rows added with AddMarker show which database is live after a backup
 * or restore. FailingExitBackupTest puts a folder where the default backup file goes, to drive the
 * choices offered when an exit backup cannot be written.
 */
#include "app/globals.h"
#include "app/screen_registry.h"
#include "backup/database_copy.h"
#include "data/db_connection.h"
#include "support/clinic_test.h"
#include "support/engines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>

namespace tovra {
namespace {

class BackupScreensTest : public test::ClinicTest {
protected:
    void TearDown() override
    {
        // The screen is destroyed before the clinic fixture tears down what the screen may still
        // use.
        screen_.reset();
        ClinicTest::TearDown();
    }

    QWidget* Open(const char* name)
    {
        // Deletes any screen already open, so a test can open a screen twice.
        screen_.reset(CreateScreen(QString::fromLatin1(name)));
        screen_->show();
        return screen_.get();
    }

    void Click(const char* button) const { test::Child<QPushButton>(screen_.get(), button)->click(); }
    QString ShownPath() const
    {
        // Turns native separators into slashes so the text compares with paths built by QDir.
        return QDir::fromNativeSeparators(test::Child<QLabel>(screen_.get(), "Txt_Path")->text());
    }

    static void AddMarker(const QString& name)
    {
        // Takes the next free title id, so a marker never collides with an existing row.
        DbConnection::exec(QStringLiteral("insert into titles(titleid, title) values(?, ?)"),
                           {Scalar(QStringLiteral("select max(titleid) + 1 from titles")), name});
    }

    static qint64 Markers(const QString& name)
    {
        return Count(QStringLiteral("titles"), QStringLiteral("title = ?"), {name});
    }

    std::unique_ptr<QWidget> screen_;
};

using BackupScreensOnBothEngines = test::OnBothEngines<BackupScreensTest>;
TOVRA_ON_BOTH_ENGINES(BackupScreensOnBothEngines);

TEST_P(BackupScreensOnBothEngines, BackupToAChosenNewFileEndsTheProgram)
{
    Open("frm_backup");
    EXPECT_EQ(screen_->windowTitle(), QStringLiteral("Backup Database ..."));
    // Before browsing, the path is CLINIC.bk in the local database folder, the same path that
    // DefaultBackupPath gives after a cancel.
    EXPECT_EQ(ShownPath(), QDir(LocalDatabaseFolder).filePath(QStringLiteral("CLINIC.bk")));

    // An empty path makes the dialog count as cancelled: a message is shown and the default path
    // is kept.
    prompts().answerPath(QString());
    Click("cmb_Browse");
    EXPECT_EQ(prompts().shown().last().title, QStringLiteral("User Cancelled"));
    EXPECT_EQ(prompts().shown().last().text, QStringLiteral("Open File Cancelled"));
    EXPECT_EQ(ShownPath(), DefaultBackupPath());

    const QString chosen = QDir(home()).filePath(QStringLiteral("friday.bk"));
    prompts().answerPath(chosen);
    Click("cmb_Browse");
    // The target is picked with a save dialog, not an open dialog.
    EXPECT_EQ(prompts().shown().at(prompts().shown().size() - 1).kind, test::ShownPrompt::SaveFile);
    EXPECT_EQ(ShownPath(), chosen);

    Click("cmd_backup");
    EXPECT_TRUE(QFile::exists(chosen));
    EXPECT_EQ(prompts().shown().last().text, QStringLiteral("Backup Successfully"));
    EXPECT_EQ(prompts().shown().last().title, QStringLiteral("Tovra Software"));
    // A successful backup ends the program with code 0 and leaves the progress bar at 0.
    EXPECT_EQ(platform().quitCodes, QList<int>{0});
    EXPECT_EQ(test::Child<QProgressBar>(screen_.get(), "ProgressBar1")->value(), 0);
}

TEST_P(BackupScreensOnBothEngines, FailedBackupShowsItsErrorAndTheProgramGoesOn)
{
    Open("frm_backup");
    // The chosen folder does not exist, so the error is shown, the program goes on and the button
    // can be clicked again.
    prompts().answerPath(QDir(home()).filePath(QStringLiteral("no such folder/CLINIC.bk")));
    Click("cmb_Browse");
    Click("cmd_backup");
    EXPECT_TRUE(prompts().lastMessage().contains(QStringLiteral("does not exist")));
    EXPECT_TRUE(platform().quitCodes.isEmpty());
    EXPECT_TRUE(test::Child<QPushButton>(screen_.get(), "cmd_backup")->isEnabled());
}

TEST_F(BackupScreensTest, ServerModeBacksUpTheWorkingDatabaseToTheLocalFolder)
{
    const QString serverFolder = QDir(home()).filePath(QStringLiteral("server"));
    ASSERT_TRUE(QDir().mkpath(serverFolder));
    const QString serverDatabase = QDir(serverFolder).filePath(kDatabaseFileName);
    ASSERT_TRUE(QFile::copy(TemplateDatabase(), serverDatabase));
    // Owner read and write only, whatever rights the template file had.
    QFile::setPermissions(serverDatabase, QFile::ReadOwner | QFile::WriteOwner);
    // With DatabaseFolder set to the server folder, the working database is the server copy while
    // the default backup path stays in the local folder.
    DatabaseFolder = serverFolder;
    DbConnection::open(serverDatabase, DbConnection::OpenMode::ExistingOnly);
    AddMarker(QStringLiteral("Server clinic"));

    Open("frm_backup");
    Click("cmd_backup");

    ASSERT_EQ(prompts().lastMessage(), QStringLiteral("Backup Successfully"));
    {
        QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copy"));
        copy.setDatabaseName(DefaultBackupPath());
        ASSERT_TRUE(copy.open());
        QSqlQuery query(QStringLiteral("select count(*) from titles where title = 'Server clinic'"), copy);
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toInt(), 1);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("copy"));
    EXPECT_TRUE(DefaultBackupPath().startsWith(LocalDatabaseFolder));
}

TEST_F(BackupScreensTest, RestoreOfARenamedTextFileIsRefused)
{
    const QString text = QDir(home()).filePath(QStringLiteral("notes.bk"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Backup taken on Monday\n");
    file.close();
    // The marker must survive the refused restore, which shows that the working database was not
    // replaced.
    AddMarker(QStringLiteral("Today"));

    Open("frm_restore");
    EXPECT_EQ(screen_->windowTitle(), QStringLiteral("Restore Database"));
    prompts().answerPath(text);
    Click("cmb_Browse");
    EXPECT_EQ(prompts().shown().last().kind, test::ShownPrompt::OpenFile);
    Click("cmd_restore");

    EXPECT_TRUE(prompts().lastMessage().contains(QStringLiteral("not a Tovra database")))
        << prompts().lastMessage().toStdString();
    EXPECT_TRUE(platform().quitCodes.isEmpty());
    EXPECT_EQ(Markers(QStringLiteral("Today")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

TEST_P(BackupScreensOnBothEngines, RestoreFromTheDefaultBackupEndsTheProgram)
{
    // The default backup is taken before the marker is added, so restoring from it removes the
    // marker.
    BackupDatabase(DefaultBackupPath());
    AddMarker(QStringLiteral("After the backup"));

    Open("frm_restore");
    EXPECT_EQ(ShownPath(), DefaultBackupPath());
    Click("cmd_restore");

    // The restore keeps one copy of the database as it was before, and the message gives that
    // copy's native path.
    ASSERT_EQ(PreRestoreCopies().size(), 1);
    EXPECT_EQ(prompts().lastMessage(),
              QStringLiteral("Restore Successfully\n\nThe database as it was before the restore is kept in %1.")
                  .arg(QDir::toNativeSeparators(PreRestoreCopies().first())));
    EXPECT_EQ(prompts().shown().last().title, QStringLiteral("Tovra Software"));
    EXPECT_EQ(platform().quitCodes, QList<int>{0});
    EXPECT_EQ(Markers(QStringLiteral("After the backup")), 0);
}

TEST_P(BackupScreensOnBothEngines, ExitBackupWritesTheDefaultFileWhenShown)
{
    ASSERT_FALSE(QFile::exists(DefaultBackupPath()));
    ExitInProgress = true;
    Open("frm_backup");
    // With an exit in progress, opening the screen only schedules the copy; it runs once queued
    // events are handled.
    EXPECT_FALSE(QFile::exists(DefaultBackupPath())) << "the copy starts once the screen is on view";
    QCoreApplication::processEvents();
    EXPECT_TRUE(QFile::exists(DefaultBackupPath()));
    EXPECT_EQ(platform().quitCodes, QList<int>{0});
}

// ---- an exit backup that cannot be written ------------------------------------------------

class FailingExitBackupTest : public BackupScreensTest {
protected:
    void SetUp() override
    {
        BackupScreensTest::SetUp();
        // A folder stands where the default backup file goes.
        ASSERT_TRUE(QDir().mkpath(DefaultBackupPath()));
        // Each test then opens frm_backup as the exit backup.
        ExitInProgress = true;
    }

    static const QString kChooseAnother;
    static const QString kExitWithout;
};

const QString FailingExitBackupTest::kChooseAnother = QStringLiteral("Do you want to choose another file for the backup?");
const QString FailingExitBackupTest::kExitWithout = QStringLiteral("Exit without a backup?");

TEST_F(FailingExitBackupTest, AnotherFileCanBeChosen)
{
    const QString other = QDir(home()).filePath(QStringLiteral("elsewhere.bk"));
    // The answers are used in order: yes to choosing another file, then the other path in the save
    // dialog.
    prompts().answerQuestion(true);
    prompts().answerPath(other);
    Open("frm_backup");
    QCoreApplication::processEvents();

    // The first message names the folder in the way, and the second prompt shown asks for another
    // file.
    EXPECT_TRUE(prompts().messages().first().contains(QStringLiteral("is a folder")));
    EXPECT_TRUE(prompts().shown().at(1).text.contains(kChooseAnother));
    EXPECT_EQ(ShownPath(), other);
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Backup Successfully"));
    EXPECT_EQ(platform().quitCodes, QList<int>{0});
}

TEST_F(FailingExitBackupTest, TheUserMayExitWithoutABackupAfterAWarning)
{
    // No to choosing another file, then yes to exiting without a backup.
    prompts().answerQuestion(false);
    prompts().answerQuestion(true);
    Open("frm_backup");
    QCoreApplication::processEvents();

    EXPECT_TRUE(prompts().shown().last().text.startsWith(kExitWithout));
    EXPECT_EQ(prompts().shown().last().title, QStringLiteral("Tovra Software"));
    EXPECT_EQ(platform().quitCodes, QList<int>{0});
}

TEST_F(FailingExitBackupTest, OrStayAndALaterBackupWaitsForItsButton)
{
    // No twice, so the user stays: the exit ends and nothing quits.
    prompts().answerQuestion(false);
    prompts().answerQuestion(false);
    Open("frm_backup");
    QCoreApplication::processEvents();
    EXPECT_FALSE(ExitInProgress);
    EXPECT_TRUE(platform().quitCodes.isEmpty());

    // With the folder gone a copy could now be written, so no prompts and no file show that no
    // backup ran on its own.
    ASSERT_TRUE(QDir(DefaultBackupPath()).removeRecursively());
    prompts().clear();
    Open("frm_backup");
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompts().shown().isEmpty());
    EXPECT_FALSE(QFile::exists(DefaultBackupPath()));
    EXPECT_TRUE(platform().quitCodes.isEmpty());
}

TEST_F(BackupScreensTest, ClosingTheExitBackupBeforeItRunsEndsTheExit)
{
    ExitInProgress = true;
    Open("frm_backup");
    // Closing before queued events run ends the exit, so no copy is written and nothing quits.
    Click("cmd_close");
    QCoreApplication::processEvents();
    EXPECT_FALSE(ExitInProgress);
    EXPECT_FALSE(QFile::exists(DefaultBackupPath()));
    EXPECT_TRUE(platform().quitCodes.isEmpty());
}

}  // namespace
}  // namespace tovra
