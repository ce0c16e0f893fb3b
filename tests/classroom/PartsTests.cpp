#include "classroom/AccountNames.h"
#include "classroom/Csv.h"
#include "classroom/LoginLimiter.h"
#include "classroom/PostgresDatabase.h"
#include "classroom/SaveSummary.h"
#include "classroom/Secrets.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Classroom::Csv;

TEST(Csv, ReadsWhatSpreadsheetsWrite) {
    struct Case {
        std::string text;
        std::vector<Csv::Record> records;
    };
    const std::vector<Case> cases{
        {"a,b,c\n", {{"a", "b", "c"}}},
        {"a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"\"Lee, Ann\",ann,\"pass\"\"word\"\n", {{"Lee, Ann", "ann", "pass\"word"}}},
        {"\"two\nlines\",x\n\n", {{"two\nlines", "x"}}},
        {"a,,\n", {{"a", "", ""}}},
    };
    for (const auto& test : cases) {
        std::string error;
        const auto records = Csv::Parse(test.text, error);
        ASSERT_TRUE(records) << test.text;
        EXPECT_EQ(*records, test.records) << test.text;
    }
    std::string error;
    EXPECT_FALSE(Csv::Parse("a,b\n\"open,c\n", error));
    EXPECT_EQ(error, "line 2: a quoted field is never closed");
}

TEST(Csv, WritesFieldsAsTextAndNeverAsFormulas) {
    EXPECT_EQ(Csv::Line({"Ann", "a,b", "say \"hi\""}), "Ann,\"a,b\",\"say \"\"hi\"\"\"\r\n");
    EXPECT_EQ(Csv::Line({"=HYPERLINK(\"x\")", "+1", "-2", "@SUM"}),
              "\"'=HYPERLINK(\"\"x\"\")\",'+1,'-2,'@SUM\r\n");
}

TEST(AccountNames, UserNamesAndNicknames) {
    EXPECT_EQ(Classroom::AccountNames::Normal("  Ms.Lee "), "ms.lee");
    EXPECT_TRUE(Classroom::AccountNames::IsValid("blue-fox@k7q2mx"));
    EXPECT_FALSE(Classroom::AccountNames::IsValid("ann lee"));
    EXPECT_FALSE(Classroom::AccountNames::IsValid(std::string(65, 'a')));
    EXPECT_EQ(Classroom::AccountNames::Nickname(" Blue Fox "), "Blue Fox");
    EXPECT_FALSE(Classroom::AccountNames::Nickname("a"));
    EXPECT_FALSE(Classroom::AccountNames::Nickname("Bob'); DROP TABLE users;--"));
    EXPECT_EQ(Classroom::AccountNames::Joined("Blue Fox", "K7Q2MX"), "blue-fox@k7q2mx");
}

TEST(LoginLimiter, LocksAnAccountAndAnAddressSeparately) {
    Classroom::LoginLimiter limiter(3, 5, 600);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(limiter.Wait("ann", "10.0.0.1", 1000), 0);
        limiter.Failed("ann", "10.0.0.1", 1000);
    }
    EXPECT_EQ(limiter.Wait("ann", "10.0.0.2", 1100), 500);
    EXPECT_EQ(limiter.Wait("bob", "10.0.0.1", 1100), 0);
    limiter.Failed("bob", "10.0.0.1", 1100);
    limiter.Failed("cy", "10.0.0.1", 1100);
    EXPECT_EQ(limiter.Wait("dee", "10.0.0.1", 1100), 600);
    EXPECT_EQ(limiter.Wait("ann", "10.0.0.2", 1600), 0);
    limiter.Failed("eve", "10.0.0.3", 1700);
    limiter.Succeeded("eve");
    EXPECT_EQ(limiter.Wait("eve", "10.0.0.4", 1700), 0);
}

TEST(Secrets, HashesVerifyAndTokensDiffer) {
    const std::string hash =
        Classroom::Secrets::HashPassword("correct horse", Classroom::Secrets::Cost::Minimum);
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u);
    EXPECT_TRUE(Classroom::Secrets::VerifyPassword("correct horse", hash));
    EXPECT_FALSE(Classroom::Secrets::VerifyPassword("correct horse!", hash));
    EXPECT_FALSE(Classroom::Secrets::VerifyPassword("x", "not a hash"));
    std::set<std::string> tokens;
    for (int i = 0; i < 100; ++i) {
        tokens.insert(Classroom::Secrets::Token());
    }
    EXPECT_EQ(tokens.size(), 100u);
    EXPECT_EQ(Classroom::Secrets::ResumeCode().size(), 14u);
    // The game's own signing, for the message of its documented example.
    EXPECT_EQ(Classroom::Secrets::HmacSha256Hex("key", "The quick brown fox jumps over the lazy dog"),
              "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8");
}

TEST(PostgresDatabase, AddressesAreLoggedWithoutTheirPassword) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"postgresql://ft:s3cret@db.school/ft", "postgresql://ft:***@db.school/ft"},
        {"postgresql://db/ft?user=ft&password=s3cret&sslmode=require",
         "postgresql://db/ft?user=ft&password=***&sslmode=require"},
        {"postgresql:///ft?host=/tmp", "postgresql:///ft?host=/tmp"},
    };
    for (const auto& [url, shown] : cases) {
        EXPECT_EQ(Classroom::PostgresDatabase::Redacted(url), shown);
    }
}

TEST(SaveSummary, ReadsTurnAndAgendaOfASessionDocument) {
    const auto summary = Classroom::SaveSummary::Read(
        R"({"general":{"currentTurn":"6", "issue":"3", "agendaSupport":"37.5"}, "stats":{}})");
    EXPECT_EQ(summary.turn, 7);
    EXPECT_EQ(summary.agenda, "Youth, support 38");
    for (const char* broken : {"", "not json", "[1]", R"({"general":{"issue":"12"}})"}) {
        const auto nothing = Classroom::SaveSummary::Read(broken);
        EXPECT_FALSE(nothing.turn) << broken;
        EXPECT_FALSE(nothing.agenda) << broken;
    }
}

} // namespace
