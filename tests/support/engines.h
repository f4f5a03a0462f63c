#pragma once

#include "data/dialect.h"
#include "support/clinic_test.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace tovra {

inline void PrintTo(SqlEngine engine, std::ostream* out)
{
    *out << (engine == SqlEngine::Sqlite ? "Sqlite" : "Postgres");
}

}  // namespace tovra

namespace tovra::test {

/// The tests of `Base` (a ClinicTest) run once on a SQLite file and once on the test
/// database server: declare them with TEST_P on a fixture of this type and instantiate it
/// with TOVRA_ON_BOTH_ENGINES.
template <class Base = ClinicTest>
class OnBothEngines : public Base, public ::testing::WithParamInterface<SqlEngine> {
protected:
    SqlEngine engine() const override { return this->GetParam(); }
};

/// The tests of `Base` (a ClinicTest) run on the test database server only.
template <class Base = ClinicTest>
class OnServer : public Base {
protected:
    SqlEngine engine() const override { return SqlEngine::Postgres; }
};

inline std::string EngineName(const ::testing::TestParamInfo<SqlEngine>& info)
{
    return info.param == SqlEngine::Sqlite ? "Sqlite" : "Postgres";
}

}  // namespace tovra::test

#define TOVRA_ON_BOTH_ENGINES(Fixture)                                                             \
    INSTANTIATE_TEST_SUITE_P(Engines, Fixture,                                                     \
                             ::testing::Values(::tovra::SqlEngine::Sqlite,                         \
                                               ::tovra::SqlEngine::Postgres),                      \
                             ::tovra::test::EngineName)
