// The option rules every command follows (app/command_line.h).

#include "app/command_line.h"
#include "support/clinic_test.h"

#include <gtest/gtest.h>

namespace tovra {
namespace {

// user and home take a value, shown as NAME and DIR in messages; quiet has no value name and takes
// no value.
const QList<CommandOption> kOptions = {
    {QStringLiteral("user"), QStringLiteral("NAME")},
    {QStringLiteral("home"), QStringLiteral("DIR")},
    {QStringLiteral("quiet"), {}},
};

struct ParseCase {
    const char* name;
    QStringList arguments;
    // Whether options may follow a positional argument.
    PositionalArguments positional;
    QString user;  ///< expected --user; null: not set
    bool quiet;
    // The expected positional arguments, in order.
    QStringList rest;
    const char* error;  ///< part of the UsageError; null: accepted
};

void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << c.name;
}

class CommandLineTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineTest, ReadsOrRefusesTheArguments)
{
    const ParseCase& c = GetParam();
    // An error case must throw UsageError with a reason that contains the text; any other
    // exception fails the test.
    if (c.error) {
        try {
            CommandLine(c.arguments, kOptions, c.positional);
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& error) {
            EXPECT_TRUE(error.reason().contains(QString::fromUtf8(c.error))) << error.what();
        }
        return;
    }
    const CommandLine line(c.arguments, kOptions, c.positional);
    // An unset option's value must compare equal to the null expected user.
    EXPECT_EQ(line.isSet(QStringLiteral("user")), !c.user.isNull());
    EXPECT_EQ(line.value(QStringLiteral("user")), c.user);
    EXPECT_EQ(line.isSet(QStringLiteral("quiet")), c.quiet);
    EXPECT_EQ(line.positionalArguments(), c.rest);
}

// Anywhere reads options after positional arguments too; EndOptions stops at the first positional
// one.
constexpr auto kAnywhere = PositionalArguments::Anywhere;
constexpr auto kEnd = PositionalArguments::EndOptions;

// A separate value may start with one dash but may not be another --option, while a joined value
// may even start with --. A lone "-" and everything after "--" are positional. Short options are
// unknown. An option given twice, even once separate and once joined, is refused.
INSTANTIATE_TEST_SUITE_P(
    Rules, CommandLineTest,
    ::testing::Values(
        ParseCase{"value apart and positional between options", {"6", "--user", "ann", "x.csv", "--quiet"}, kAnywhere,
                  "ann", true, {"6", "x.csv"}, nullptr},
        ParseCase{"value joined", {"--user=ann lee"}, kAnywhere, "ann lee", false, {}, nullptr},
        ParseCase{"joined value may start with --", {"--user=--odd"}, kAnywhere, "--odd", false, {}, nullptr},
        ParseCase{"value may start with one dash", {"--user", "-5"}, kAnywhere, "-5", false, {}, nullptr},
        ParseCase{"a lone dash is positional", {"-"}, kAnywhere, QString(), false, {"-"}, nullptr},
        ParseCase{"after -- everything is positional", {"--quiet", "--", "--user", "x"}, kAnywhere, QString(), true,
                  {"--user", "x"}, nullptr},
        ParseCase{"first positional ends the options", {"--quiet", "report", "--user", "--bogus"}, kEnd, QString(),
                  true, {"report", "--user", "--bogus"}, nullptr},
        ParseCase{"another option is no value", {"6", "--user", "--home", "D"}, kAnywhere, {}, false, {},
                  "--user needs a value (--user NAME)"},
        ParseCase{"missing last value", {"--user"}, kAnywhere, {}, false, {}, "--user needs a value"},
        ParseCase{"unknown option", {"--bogus"}, kAnywhere, {}, false, {}, "Unknown option --bogus."},
        ParseCase{"unknown joined option", {"--bogus=1"}, kAnywhere, {}, false, {}, "Unknown option --bogus."},
        ParseCase{"short option", {"-u", "ann"}, kAnywhere, {}, false, {}, "Unknown option -u."},
        ParseCase{"given twice", {"--user", "a", "--user=b"}, kAnywhere, {}, false, {}, "--user is given twice."},
        ParseCase{"value for a flag", {"--quiet=yes"}, kAnywhere, {}, false, {}, "--quiet takes no value."},
        ParseCase{"unknown before the first positional", {"--bogus", "report"}, kEnd, {}, false, {},
                  "Unknown option --bogus."}));

TEST(TakeOptionTest, RemovesTheOptionWhereverItIs)
{
    const CommandOption home{QStringLiteral("home"), QStringLiteral("DIR")};
    QStringList arguments{"6", "--home", "D", "--user", "x"};
    // The option and its value are taken out, and the other arguments keep their order.
    EXPECT_EQ(TakeOption(arguments, home), QStringLiteral("D"));
    EXPECT_EQ(arguments, (QStringList{"6", "--user", "x"}));

    arguments = {"--home=/a b", "6"};
    EXPECT_EQ(TakeOption(arguments, home), QStringLiteral("/a b"));
    EXPECT_EQ(arguments, QStringList{"6"});

    // After -- nothing is taken and the list is left unchanged.
    arguments = {"6", "--", "--home", "D"};
    EXPECT_EQ(TakeOption(arguments, home), std::nullopt);
    EXPECT_EQ(arguments.size(), 4);

    // Given twice, with no value, or with another option in place of the value: each case throws.
    for (QStringList refused : {QStringList{"--home", "a", "--home", "b"}, QStringList{"--home"},
                                QStringList{"--home", "--user", "x"}}) {
        EXPECT_THROW(TakeOption(refused, home), UsageError) << refused.join(u' ').toStdString();
    }
}

}  // namespace
}  // namespace tovra
