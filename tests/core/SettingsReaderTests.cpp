/*
 * Checks that settings text is either read into a full Settings value or refused with one message
 * that names the source, the field path and the problem. The first tests feed it faulty fixtures
 * and inline text and compare the messages. The later ones load the shipped normal and fast sets
 * and check the plan of turns that they describe.
 */
#include "core/SettingsReader.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const std::string FIXTURES = std::string(FT_FIXTURE_DIR) + "/settings/";

TEST(SettingsReader, ReportsTheFileTheFieldPathAndTheProblem) {
    struct Case {
        const char* file;
        const char* message;
    };
    // The path counts list entries from 0, so turns[3].events[2] is the third event of the fourth
    // turn. A misspelt field is refused instead of ignored, and an integer too large for its field
    // gets the same message as a value of the wrong kind.
    const Case cases[] = {
        {"bad_event_time.json", "bad_event_time.json: turns[3].events[2].time: expected a number"},
        {"unknown_field.json", "unknown_field.json: generalSettings.maxAprovalRating: unknown field"},
        {"bad_enum.json", "bad_enum.json: turns[0].congressType: \"Inauguration\" is not a name of "
                          "Settings::Turn::CongressType"},
        {"bad_colour.json",
         "bad_colour.json: tasks.bill.headerColor: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
        {"wrong_kind.json", "wrong_kind.json: tasks.maxQueuedTasks: expected an integer"},
        {"too_large.json", "too_large.json: warSettings.endWarThreshold: expected an integer"},
        {"missing.json", "missing.json: cannot open the file"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SettingsReader::ReadFile(FIXTURES + c.file, error).has_value()) << c.file;
        // Both the fixture folder and the file name are in the message, because ReadFile reports
        // the path it was given.
        EXPECT_EQ(error, FIXTURES + c.message);
    }
}

TEST(SettingsReader, ReportsTextThatIsNotJson) {
    std::string error;
    EXPECT_FALSE(SettingsReader::ReadFile(FIXTURES + "not_json.json", error).has_value());
    // Only the start is compared, since the rest is the JSON parser's own wording.
    EXPECT_EQ(error.rfind(FIXTURES + "not_json.json: not valid JSON: ", 0), 0u) << error;
    // Valid JSON, but a list at the top. An error there has no field path, so the message says
    // (root).
    EXPECT_FALSE(SettingsReader::Read("[1]", "list", error).has_value());
    EXPECT_EQ(error, "list: (root): expected an object");
}

// Numbers beyond a double used to end the game with an uncaught exception; they, values too large
// for a float and deep nesting are reported like any other mistake.
TEST(SettingsReader, HostileNumbersAndNestingAreReportedNotThrown) {
    struct Case {
        std::string text;
        std::string message;
    };
    // The limits apply at different stages. 9e999 already fails in the parser, while 1e39 fits a
    // double but not a float, and is caught by the range check along with -2e6. The 100 nested
    // lists exceed the limit of 64 levels.
    const Case cases[] = {
        {R"({"generalSettings":{"playerSpeed":9e999}})",
         "s: not valid JSON: number overflow parsing '9e999'"},
        {R"({"generalSettings":{"playerSpeed":1e39}})",
         "s: generalSettings.playerSpeed: expected a number from -1000000 to 1000000"},
        {R"({"turns":[{"events":[{"time":-2e6}]}]})",
         "s: turns[0].events[0].time: expected a number from -1000000 to 1000000"},
        {R"({"turns":)" + std::string(100, '[') + std::string(100, ']') + "}",
         "s: not valid JSON: values nest deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SettingsReader::Read(c.text, "s", error).has_value()) << c.text;
        EXPECT_EQ(error, c.message);
    }
}

TEST(SettingsReader, AbsentFieldsKeepTheConstructorDefaults) {
    std::string error;
    const auto settings = SettingsReader::Read(
        R"({"turns":[{}], "tasks":{"war":{"headerColor":"#C8463D80"}}})", "inline", error);
    ASSERT_TRUE(settings.has_value()) << error;
    const Settings::Turn& turn = settings->turns[0];
    EXPECT_EQ(turn.duration, -1);
    EXPECT_EQ(turn.displayYear, 1);
    EXPECT_TRUE(turn.enableApprovalDecay);
    EXPECT_TRUE(turn.buildings.defense);
    EXPECT_FALSE(turn.buildings.capitol);
    EXPECT_TRUE(turn.hudOptions.enableHelp);
    EXPECT_FLOAT_EQ(settings->generalSettings.lowApprovalTutorialThreshold, 0.2f);
    EXPECT_FLOAT_EQ(settings->generalSettings.billAgendaChance, 0.3f);
    EXPECT_FLOAT_EQ(settings->tasks.militaryBillChance, 0.75f);
    EXPECT_EQ(settings->impactPointSettings.warBonusYear3, 1000);
    // Each pair of hex digits is divided by 255: C8 is 200 for red, and the final 80 is 128 for
    // alpha.
    EXPECT_NEAR(settings->tasks.war.headerColor.r, 200 / 255.0f, 1e-6);
    EXPECT_NEAR(settings->tasks.war.headerColor.a, 128 / 255.0f, 1e-6);
}

// The parameter is the name of a settings file, so both difficulty sets go through the same
// checks.
class ShippedSettings : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedSettings, LoadsAndScriptsTheWholeTerm) {
    std::string error;
    const auto settings =
        SettingsReader::ReadFile(std::string(FT_ASSET_DIR) + "/settings/" + GetParam(), error);
    ASSERT_TRUE(settings.has_value()) << error;
    // Turn 0 opens the term, turns 1 to 4 are its years and turn 5 closes it. This is an assertion
    // because the code below indexes all six.
    ASSERT_EQ(settings->turns.size(), 6u);
    using CongressType = Settings::Turn::CongressType;
    using EventType = Settings::ScheduledEvent::Type;

    const Settings::Turn& inauguration = settings->turns[0];
    EXPECT_EQ(inauguration.duration, -1);
    // The enumerator is spelled this way, and the bad_enum case above shows that the usual
    // spelling is refused in a settings file.
    EXPECT_EQ(inauguration.congressType, CongressType::Inaguration);
    EXPECT_EQ(inauguration.intermission, IntermissionType::Welcome);
    EXPECT_TRUE(inauguration.buildings.whiteHouse);
    EXPECT_TRUE(inauguration.buildings.capitol);
    EXPECT_FALSE(inauguration.buildings.defense || inauguration.buildings.state ||
                 inauguration.buildings.airport);

    for (int year = 1; year <= 4; ++year) {
        const Settings::Turn& turn = settings->turns[year];
        EXPECT_GT(turn.duration, 0);
        EXPECT_EQ(turn.displayYear, year);
        EXPECT_EQ(turn.congressType, CongressType::AgendaSpeech);
        // Relies on the enumerators following Turn1 without gaps: year 1 expects Turn1 itself and
        // year 4 expects Turn1 + 3.
        EXPECT_EQ(static_cast<int>(turn.intermission), static_cast<int>(IntermissionType::Turn1) + year - 1);
        std::set<EventType> kinds;
        for (const auto& event : turn.events) {
            kinds.insert(event.type);
            // An event timed at or after the end of its turn would have no time left in which to
            // run.
            EXPECT_LT(event.time, turn.duration);
            if (event.type == EventType::Aide) {
                EXPECT_EQ(event.contentId.rfind("Aide_", 0), 0u);
            }
        }
        EXPECT_TRUE(kinds.contains(EventType::Bill) && kinds.contains(EventType::Diplomacy) &&
                    kinds.contains(EventType::Congress));
        // War is scheduled in year 2 and in no other year, while military events must appear from
        // year 2 on and not in year 1.
        EXPECT_EQ(kinds.contains(EventType::War), year == 2);
        EXPECT_EQ(kinds.contains(EventType::Military), year >= 2);
    }

    const Settings::Turn& farewell = settings->turns[5];
    EXPECT_EQ(farewell.duration, -1);
    EXPECT_EQ(farewell.congressType, CongressType::Farewell);
    EXPECT_TRUE(farewell.buildings.capitol);
    EXPECT_FALSE(farewell.buildings.whiteHouse);
}

INSTANTIATE_TEST_SUITE_P(BothSets, ShippedSettings, ::testing::Values("normal.json", "fast.json"));

TEST(ShippedSettings, FastTurnsAreShorter) {
    std::string error;
    const auto normal = SettingsReader::ReadFile(std::string(FT_ASSET_DIR) + "/settings/normal.json", error);
    const auto fast = SettingsReader::ReadFile(std::string(FT_ASSET_DIR) + "/settings/fast.json", error);
    // Both files must have loaded before the turns are compared, as reading an empty optional is
    // undefined.
    ASSERT_TRUE(normal && fast) << error;
    EXPECT_LT(fast->turns[1].duration, normal->turns[1].duration);
}

} // namespace
