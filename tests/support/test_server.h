#pragma once

#include "data/server_address.h"

#include <QString>
#include <gtest/gtest.h>

namespace tovra::test {

/// A throw-away PostgreSQL cluster for the tests: initdb into a folder, the server on a
/// Unix socket in that folder only (no network), fsync off. initdb and the server refuse to
/// run as root, so under root (CI) they run as the unprivileged `postgres` account, which
/// then owns the folder. The user kTestUser is a superuser trusted without a password;
/// kPasswordUser must give kPasswordUserPassword.
///
/// A test run through ctest shares one cluster that the run starts first and stops last
/// (the `tovra_test_server` program); a test program run on its own starts a cluster of its
/// own on first use and stops it when its tests end.
class TestServer {
public:
    static inline const QString kTestUser = QStringLiteral("tovra_test");
    static inline const QString kPasswordUser = QStringLiteral("tovra_desk");
    static inline const QString kPasswordUserPassword = QStringLiteral("s3cret pass");
    /// A new clinic database is copied from this one, made once per cluster.
    static inline const QString kTemplateDatabase = QStringLiteral("tovra_template");

    /// The cluster of this test run, started when needed. Throws std::runtime_error when
    /// it cannot start.
    static TestServer& shared();
    /// Stops the cluster this process started, if any.
    static void stopOwn();

    /// Starts a cluster in `folder` (made anew) and creates the template clinic.
    static void start(const QString& folder);
    /// Stops the cluster in `folder` and removes the folder.
    static void stop(const QString& folder);

    /// A new database holding a fresh clinic, or nothing at all.
    ServerAddress createClinicDatabase();
    ServerAddress createEmptyDatabase();
    /// Drops the database, closing other sessions on it.
    void dropDatabase(const QString& name);
    /// A database of this cluster as a user would name it.
    ServerAddress address(const QString& database, const QString& user = kTestUser) const;
    /// Runs an administrator's statement on the cluster.
    void admin(const QString& sql);

    QString socketFolder() const { return folder_; }

private:
    explicit TestServer(const QString& folder) : folder_(folder) {}
    QString newDatabaseName();

    QString folder_;
};

/// Stops a cluster the test program started on its own when the tests end.
class TestServerEnvironment : public ::testing::Environment {
public:
    void TearDown() override { TestServer::stopOwn(); }
};

}  // namespace tovra::test
