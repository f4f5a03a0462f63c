// Which home folder the program works in: --home, /etc/tovra.conf, its own folder, or the
// user's data folder.

#include "app/home_folder.h"
#include "data/db_error.h"
#include "support/clinic_test.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tovra {
namespace {

// Every folder and setting file lives in a temporary folder that is removed along with the
// fixture.
class HomeFolderChoiceTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return QDir(folder_.path()).filePath(name); }

    QString Folder(const QString& name) const
    {
        QDir().mkpath(Path(name));
        return Path(name);
    }

    /// A system setting file with these lines; its path.
    QString SettingFile(const QByteArray& content) const
    {
        // Each call opens the same tovra.conf WriteOnly, which truncates it, so a loop of cases
        // reuses one path.
        QFile file(Path(QStringLiteral("tovra.conf")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        // The file is flushed and closed when it leaves scope, before ChooseHome reads it.
        return file.fileName();
    }

    QString NoSettingFile() const { return Path(QStringLiteral("missing.conf")); }

    static QString UserDataFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

    QTemporaryDir folder_;
};

TEST_F(HomeFolderChoiceTest, TakesTheFirstOfOptionSystemSettingProgramFolderUserFolder)
{
    const QString program = Folder(QStringLiteral("tovra-1.0"));
    // Comment lines, blank lines, blanks around the setting and a trailing slash are all
    // tolerated: the folder read is /srv/tovra.
    const QString shared = SettingFile("# the clinic's PC\n\n  home = /srv/tovra/  \n");

    const HomeChoice given = ChooseHome(QStringLiteral("/srv/other"), shared, program);
    EXPECT_EQ(given.folder, QStringLiteral("/srv/other"));
    // A folder given with --home is not marked as shared by staff; one from the system setting is.
    EXPECT_FALSE(given.sharedByStaff);

    const HomeChoice system = ChooseHome(QString(), shared, program);
    EXPECT_EQ(system.folder, QStringLiteral("/srv/tovra"));
    EXPECT_TRUE(system.sharedByStaff);

    // With no setting file, or with one that sets nothing, the program's own folder is used.
    EXPECT_EQ(ChooseHome(QString(), NoSettingFile(), program).folder, program);
    EXPECT_EQ(ChooseHome(QString(), SettingFile("# nothing set\n"), program).folder, program);
    // Installed in /usr/bin, which root can write: still the user's folder.
    EXPECT_EQ(ChooseHome(QString(), NoSettingFile(), Folder(QStringLiteral("usr/bin"))).folder, UserDataFolder());
    // A program folder that does not exist also falls back to the user's data folder.
    EXPECT_EQ(ChooseHome(QString(), NoSettingFile(), Path(QStringLiteral("gone"))).folder, UserDataFolder());
}

TEST_F(HomeFolderChoiceTest, RefusesABadSystemSettingNamingTheLine)
{
    // Each bad file must throw DbError whose message starts with the file's path and names the
    // line at fault.
    const struct {
        QByteArray content;
        const char* message;
    } cases[] = {
        {"hom=/srv/tovra\n", "line 1: \"hom\" is not a setting"},
        {"# shared\n/srv/tovra\n", "line 2: \"/srv/tovra\" is not a setting"},
        {"home=/srv/a\nhome=/srv/b\n", "line 2: home= is given twice"},
        {"home=clinic\n", "line 1: home= needs the full path of a folder"},
        {"home=\n", "line 1: home= needs the full path of a folder"},
    };
    for (const auto& c : cases) {
        const QString file = SettingFile(c.content);
        try {
            ChooseHome(QString(), file, Folder(QStringLiteral("program")));
            ADD_FAILURE() << "accepted " << c.content.toStdString();
        } catch (const DbError& error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.message))) << error.what();
            EXPECT_TRUE(error.message().startsWith(file)) << error.what();
        }
    }
}

}  // namespace
}  // namespace tovra
