/*
 * Feeds controller XML to AnimatorControllerLoader, as fixture files through LoadFile and as
 * inline text through Parse, and checks the data or the error that comes back. A result tests true
 * when it carries a controller; otherwise its error holds the source name, usually a line and an
 * element, and the reason. Tables of malformed snippets pin the wording of these errors, so a
 * changed message in the loader needs a change here too. The tests share only a path constant and
 * a helper that wraps snippets, so they can run in any order.
 */
#include "platform/anim/AnimatorControllerLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace Platform;

namespace {

// The loader reports a path as it was passed in, so this prefix also starts the expected error
// messages.
const std::string kFixtures = std::string(FT_FIXTURE_DIR) + "/animators/";

std::string Wrap(const std::string& parameters, const std::string& body) {
    return "<animator><parameters>" + parameters + "</parameters>" + body + "</animator>";
}

} // namespace

TEST(AnimatorControllerLoader, ReadsEveryPartOfAController) {
    // The fixed indices below follow the order of elements in Paper.xml, so inserting a clip,
    // track, state or transition there can shift them.
    const auto result = AnimatorControllerLoader::LoadFile(kFixtures + "Paper.xml");
    ASSERT_TRUE(result) << result.error;
    const AnimatorController& c = *result.controller;
    EXPECT_EQ(c.name, "Paper");
    ASSERT_EQ(c.parameters.size(), 3u);
    EXPECT_EQ(c.parameters[1].name, "Position");
    EXPECT_EQ(c.parameters[1].type, ParameterType::Int);
    EXPECT_EQ(c.parameters[1].defaultValue, 2);
    EXPECT_EQ(c.parameters[2].type, ParameterType::Trigger);

    ASSERT_EQ(c.clips.size(), 2u);
    EXPECT_FLOAT_EQ(c.clips[0].length, 1);
    EXPECT_FLOAT_EQ(c.clips[1].length, 0.5f); // authored longer than its last key
    const AnimationTrack& color = c.clips[0].tracks[2];
    EXPECT_EQ(color.property, AnimatedProperty::Color);
    // Colour channels are stored from 0 to 1, so the hex pair 1F becomes 31 / 255, about 0.1216;
    // index 3 is alpha.
    EXPECT_NEAR(color.keys[0].value.numbers[0], 0x1F / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(color.keys[0].value.numbers[3], 1);
    EXPECT_EQ(c.clips[0].tracks[0].keys[0].easing, Easing::EaseInOut);
    // An empty path addresses the node that carries the animator rather than one below it.
    EXPECT_EQ(c.clips[1].tracks[0].path, "");

    ASSERT_EQ(c.layers.size(), 1u);
    const AnimatorLayerData& layer = c.layers[0];
    EXPECT_EQ(layer.states[static_cast<std::size_t>(layer.defaultState)].name, "Off");
    const AnimatorStateData& flashing = layer.states[4];
    EXPECT_TRUE(flashing.loop);
    EXPECT_FLOAT_EQ(flashing.speed, 2);
    EXPECT_EQ(layer.states[1].transitions[0].exitTime, 1.0f);
    ASSERT_EQ(layer.anyStateTransitions.size(), 2u);
    EXPECT_EQ(layer.anyStateTransitions[1].conditions[0].mode, ConditionMode::IntGreater);
    ASSERT_EQ(layer.states[0].behaviours.size(), 1u);
    EXPECT_EQ(layer.states[0].behaviours[0].type, "StateListener");
    EXPECT_EQ(*layer.states[0].behaviours[0].Attribute("name"), "Hidden");
}

TEST(AnimatorControllerLoader, ValuesOfEachProperty) {
    const auto c = AnimatorControllerLoader::Parse(Wrap("", R"(
        <clip name="All">
          <track property="scale"><key time="0" value="1.5"/></track>
          <track property="size"><key time="0" value="30 40"/></track>
          <track property="rotation"><key time="0" value="-12"/></track>
          <track property="active"><key time="0" value="false"/></track>
          <track property="fill"><key time="0" value="0.25"/></track>
          <track property="color"><key time="0" value="#FF000080"/></track>
        </clip>
        <layer name="Base"><state name="A" clip="All"/></layer>)"),
                                                   "All.xml");
    ASSERT_TRUE(c) << c.error;
    const auto& tracks = c.controller->clips[0].tracks;
    // A single number for scale fills both axes, so index 1 reads 1.5 as well. Position has no
    // such shorthand: the table of mistakes below expects "1" to be refused there.
    EXPECT_FLOAT_EQ(tracks[0].keys[0].value.numbers[1], 1.5f);
    EXPECT_FLOAT_EQ(tracks[1].keys[0].value.numbers[1], 40);
    EXPECT_FLOAT_EQ(tracks[2].keys[0].value.numbers[0], -12);
    EXPECT_FLOAT_EQ(tracks[3].keys[0].value.numbers[0], 0);
    EXPECT_FLOAT_EQ(tracks[4].keys[0].value.numbers[0], 0.25f);
    EXPECT_NEAR(tracks[5].keys[0].value.numbers[3], 128 / 255.0f, 1e-6);
    // With all keys at time 0 and no length given, the clip's length is 0, the time of its last
    // key.
    EXPECT_EQ(c.controller->clips[0].length, 0);
}

TEST(AnimatorControllerLoader, MalformedFileNamesFileLineAndElement) {
    const auto result = AnimatorControllerLoader::LoadFile(kFixtures + "BadTransition.xml");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error,
              kFixtures + "BadTransition.xml:8: <transition>: no state 'Nowhere' in layer 'Base'");
}

TEST(AnimatorControllerLoader, ReportsEachKindOfMistake) {
    struct Case {
        std::string text;
        std::string error;
    };
    // A controller without a layer is itself an error, so this smallest valid layer is added to
    // rows whose mistake lies elsewhere.
    const std::string layer = R"(<layer name="Base"><state name="A"/></layer>)";
    // The first row, an unclosed element, pins only file and line and leaves the rest of the
    // wording open. The second "On" is refused although its type differs, so parameter names are
    // unique across types.
    const Case cases[] = {
        {"<animator>", "X.xml:1: "},
        {"<controller/>", "X.xml:1: <controller>: the root element must be <animator>"},
        {"<animator/>", "X.xml:1: <animator>: a controller needs at least one <layer>"},
        {Wrap(R"(<bool name="On"/><int name="On"/>)", layer), "<int>: parameter 'On' is declared twice"},
        {Wrap(R"(<bool name="On" default="yes"/>)", layer), "<bool>: 'yes' is neither true nor false"},
        {Wrap(R"(<int name="N" default="1.5"/>)", layer), "<int>: '1.5' is not an integer"},
        {Wrap(R"(<float name="F"/>)", layer), "<float>: unexpected element"},
        {Wrap("",
              R"(<clip name="C"><track property="wobble"><key time="0" value="1"/></track></clip>)" + layer),
         "<track>: unknown property 'wobble'"},
        {Wrap("", R"(<clip name="C"><track property="position"><key time="0" value="1"/></track></clip>)" +
                      layer),
         "<key>: '1' needs 2 number(s) for position"},
        {Wrap("", R"(<clip name="C"><track property="color"><key time="0" value="#12345G"/></track></clip>)" +
                      layer),
         "<key>: '#12345G' is not a colour (#RRGGBB or #RRGGBBAA)"},
        {Wrap(
             "",
             R"(<clip name="C"><track property="alpha"><key time="0" value="1" ease="bouncy"/></track></clip>)" +
                 layer),
         "<key>: unknown easing 'bouncy'"},
        {Wrap(
             "",
             R"(<clip name="C"><track property="alpha"><key time="1" value="1"/><key time="0.5" value="0"/></track></clip>)" +
                 layer),
         "<key>: key times must start at 0 or later and never decrease"},
        {Wrap("", R"(<clip name="C"><track property="alpha"/></clip>)" + layer),
         "<track>: a track needs at least one <key>"},
        {Wrap("", R"(<layer name="Base"><state name="A" clip="Missing"/></layer>)"),
         "<state>: unknown clip 'Missing'"},
        {Wrap("", R"(<layer name="Base"/>)"), "<layer>: layer 'Base' has no <state>"},
        {Wrap("", R"(<layer name="Base" default="B"><state name="A"/></layer>)"),
         "<layer>: no state 'B' in layer 'Base'"},
        {Wrap("", R"(<layer name="Base"><state name="A"/><state name="A"/></layer>)"),
         "<state>: state 'A' is declared twice in layer 'Base'"},
        {Wrap("", R"(<layer name="Base"><state name="A"><transition to="A"/></state></layer>)"),
         "<transition>: a transition needs a condition or an exit time"},
        {Wrap(
             R"(<int name="N"/>)",
             R"(<layer name="Base"><state name="A"><transition to="A"><bool name="N" equals="true"/></transition></state></layer>)"),
         "<bool>: parameter 'N' is not a bool"},
        {Wrap(
             "",
             R"(<layer name="Base"><state name="A"><transition to="A"><trigger name="Go"/></transition></state></layer>)"),
         "<trigger>: unknown parameter 'Go'"},
        {Wrap(
             R"(<int name="N"/>)",
             R"(<layer name="Base"><state name="A"><transition to="A"><int name="N" less="1" greater="2"/></transition></state></layer>)"),
         "<int>: an int condition takes exactly one of equals, not-equal, greater, less"},
        {Wrap(
             "",
             R"(<layer name="Base"><state name="A"/><any-state><transition to="A" exit-time="1"/></any-state></layer>)"),
         "<transition>: an any-state transition cannot have an exit time"},
        {Wrap("", R"(<layer name="Base"><state name="A"><transition to="A" exittime="1"/></state></layer>)"),
         "<transition>: unknown attribute 'exittime'"},
        {Wrap("", R"(<layer name="Base"><state name="A"><behaviour sound="x"/></state></layer>)"),
         "<behaviour>: missing attribute 'type'"},
    };
    for (const Case& c : cases) {
        const auto result = AnimatorControllerLoader::Parse(c.text, "X.xml");
        EXPECT_FALSE(result) << c.text;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error << "\nexpected: " << c.error;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(result.error.rfind("X.xml:", 0), 0u) << result.error;
    }
}

// NaN passes every comparison a loader makes, and infinities or huge times overflow the playback's
// arithmetic, so each number is refused where it is read.
TEST(AnimatorControllerLoader, NumbersThatAreNotFiniteOrBeyondAMillionAreRefused) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string layer = R"(<layer name="Base"><state name="A"/></layer>)";
    // Time and value are pasted in as raw text, so "nan" or "1e30" reaches the loader as written.
    // The quote just before each closing parenthesis belongs to the XML, not to the C++ literal.
    const auto key = [&](const std::string& time, const std::string& value) {
        return Wrap("", R"(<clip name="C"><track property="alpha"><key time=")" + time + R"(" value=")" +
                            value + R"("/></track></clip>)" + layer);
    };
    const std::string bounds = "a number from -1000000 to 1000000";
    // NaN is refused as no number at all, while infinity and 1e30 are numbers that fail the range.
    // 99999999999 is plain digits but exceeds the largest 32-bit int, 2147483647, and so counts as
    // not an integer.
    const Case cases[] = {
        {key("nan", "1"), "<key>: 'nan' is not a number"},
        {key("0", "nan"), "<key>: 'nan' is not a number"},
        {key("inf", "1"), "<key>: 'inf' is not " + bounds},
        {key("1e30", "1"), "<key>: '1e30' is not " + bounds},
        {Wrap("", R"(<layer name="Base"><state name="A" speed="-inf"/></layer>)"),
         "<state>: '-inf' is not " + bounds},
        {Wrap("",
              R"(<layer name="Base"><state name="A"><transition to="A" exit-time="NaN"/></state></layer>)"),
         "<transition>: 'NaN' is not a number"},
        {Wrap(R"(<int name="N" default="99999999999"/>)", layer), "<int>: '99999999999' is not an integer"},
    };
    for (const Case& c : cases) {
        const auto result = AnimatorControllerLoader::Parse(c.text, "X.xml");
        EXPECT_FALSE(result) << c.text;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error << "\nexpected: " << c.error;
    }
}

TEST(AnimatorControllerLoader, ElementsNestedDeeperThanTheXmlLimitAreRefusedWithTheLine) {
    std::string deep;
    // Each pass wraps the text so far in one more pair, which gives 100 nested levels, well over
    // the limit of 64.
    for (int i = 0; i < 100; ++i) {
        deep = "<x>" + deep + "</x>";
    }
    const auto result = AnimatorControllerLoader::Parse(
        "<animator>\n<clip name=\"C\">" + deep + "</clip></animator>", "X.xml");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, "X.xml:2: elements nest deeper than 64 levels");
}

TEST(AnimatorControllerLoader, MissingFileIsAnError) {
    const auto result = AnimatorControllerLoader::LoadFile(kFixtures + "Nope.xml");
    EXPECT_FALSE(result);
    // No line number follows the path, since no text was read.
    EXPECT_EQ(result.error, kFixtures + "Nope.xml: the file cannot be read");
}

TEST(AnimatorControllerLoader, EveryShippedControllerLoads) {
    // These controllers come from the source tree, not from the fixtures. A missing folder makes
    // directory_iterator throw, which fails the test.
    const std::filesystem::path folder = std::filesystem::path(FT_SOURCE_DIR) / "assets" / "Animators";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".xml") {
            const auto result = AnimatorControllerLoader::LoadFile(entry.path().string());
            EXPECT_TRUE(result) << result.error;
            ++count;
        }
    }
    // Without this an empty folder would pass, as the loop would check nothing.
    EXPECT_GT(count, 0);
}
