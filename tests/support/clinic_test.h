#pragma once

#include "data/dialect.h"
#include "data/server_address.h"
#include "support/fake_platform.h"
#include "support/scripted_prompts.h"

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <stdexcept>

/// Readable QString values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tovra::test {

/// A child of `root` by objectName; throws (failing the test) when there is none.
template <class T = QWidget>
T* Child(QObject* root, const QString& name)
{
    T* child = root->findChild<T*>(name);
    if (!child)
        throw std::runtime_error("No control named " + name.toStdString());
    return child;
}

/// Fixture of every test that touches data: a fresh temporary home folder whose
/// Database/clinic.mdb is a copy of a new clinic database (made once per test program),
/// opened as DbConnection and as the working database; scripted prompts and a fake
/// platform installed; every shared global reset (ResetSharedState), then the default
/// administrator logged in with every right. With the server engine (see OnBothEngines),
/// the working database is instead a fresh clinic database on the test server, named by
/// DatabaseServer.
class ClinicTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The engine of the working database: SQLite, unless the environment variable
    /// TOVRA_TEST_ENGINE is "postgres" (to run every test on the server once in a while).
    virtual SqlEngine engine() const;
    /// The working database on the test server (server engine only).
    const ServerAddress& server() const { return server_; }

    ScriptedPrompts& prompts() { return *prompts_; }
    FakePlatform& platform() { return *platform_; }
    QString home() const { return home_.path(); }

    /// Sets the logged-in user (Session).
    static void LogInAs(const QString& rights, int discountLimit = 100);

    static QVariant Scalar(const QString& sql, const QVariantList& binds = {});
    static qint64 Count(const QString& table, const QString& where = QString(),
                        const QVariantList& binds = {});

    /// Path of the template database, made on first use.
    static QString TemplateDatabase();

private:
    QTemporaryDir home_;
    ServerAddress server_;
    ScriptedPrompts* prompts_ = nullptr;
    FakePlatform* platform_ = nullptr;
    std::unique_ptr<Prompts> savedPrompts_;
    std::unique_ptr<Platform> savedPlatform_;
};

}  // namespace tovra::test
