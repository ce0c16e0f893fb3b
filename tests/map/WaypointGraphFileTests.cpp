/*
 * Feeds waypoint JSON to the loader, as inline text or as fixture files, and checks either the
 * resulting graph or the exact error. A good result carries a graph. A bad one carries no graph
 * and a message that starts with the source name, then gives the waypoint where one is concerned,
 * then the problem. Messages are compared whole, so a change of wording in the loader has to be
 * matched here.
 */
#include "map/WaypointGraphFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Ends in a slash because file names are appended directly. Errors from Load begin with the path
// as it was passed, so the same prefix goes in front of the expected texts.
const std::string FIXTURES = FT_FIXTURE_DIR "/map/";

TEST(WaypointGraphFileTest, ParsesWaypointsInOrderWithConnectionsById) {
    // Corner refers to Door before Door has been defined, so names can be resolved only once all
    // waypoints are known. Corner also lists itself, which the parser accepts.
    const auto result = WaypointGraphFile::Parse(R"({
        "startWaypoint": "Door",
        "waypoints": [
            {"name": "Corner", "position": {"x": 1.5, "y": -2}, "connections": ["Door", "Corner"]},
            {"name": "Door", "position": {"x": 0, "y": 0.25}, "flags": ["None"], "connections": []}
        ]})",
                                                 "inline");
    // Stops here on failure, because the next line dereferences the graph.
    ASSERT_TRUE(result.graph) << result.error;
    const WaypointGraph& graph = *result.graph;
    EXPECT_EQ(graph.startWaypoint, "Door");
    ASSERT_EQ(graph.waypoints.size(), 2u);
    EXPECT_EQ(graph.waypoints[0].name, "Corner");
    EXPECT_EQ(graph.waypoints[0].position, (Platform::Vec2{1.5f, -2}));
    // Door is at index 1 and Corner at index 0, so the names become 1, 0 in the order they were
    // written, not sorted.
    EXPECT_EQ(graph.waypoints[0].connections, (std::vector<int>{1, 0}));
    // Corner has no flags field at all: it is optional and gives an empty list.
    EXPECT_TRUE(graph.waypoints[0].flags.empty());
    EXPECT_EQ(graph.waypoints[1].flags, (std::vector<Waypoint::Flags>{Waypoint::Flags::None}));
}

TEST(WaypointGraphFileTest, BrokenFilesNameTheFileTheWaypointAndTheProblem) {
    struct Case {
        const char* file;
        std::string error;
    };
    // Waypoints are counted from 0 in file order, and the name follows in quotes once it is known.
    // The duplicate is reported by index alone, with 2 for the repeated entry and 0 for the one
    // that had the name first.
    const Case cases[] = {
        {"syntax_error.json",
         "syntax_error.json: JSON parse error at line 5, column 3: syntax error while parsing "
         "value - unexpected ']'; expected '[', '{', or a literal"},
        {"unknown_connection.json",
         "unknown_connection.json: waypoint 1 \"B\": connection to unknown waypoint \"Capitl\""},
        {"duplicate_name.json",
         "duplicate_name.json: waypoint 2: the name \"A\" is already used by waypoint 0"},
        {"missing_position.json", "missing_position.json: waypoint 1 \"B\" position: missing field \"y\""},
        {"unknown_flag.json", "unknown_flag.json: waypoint 0 \"A\": unknown flag \"Door\""},
        {"unknown_start.json", "unknown_start.json: the start waypoint \"WhiteHouse\" is not a waypoint"},
    };
    for (const Case& c : cases) {
        const auto result = WaypointGraphFile::Load(FIXTURES + c.file);
        EXPECT_FALSE(result.graph) << c.file;
        EXPECT_EQ(result.error, FIXTURES + c.error);
    }
}

TEST(WaypointGraphFileTest, MalformedFieldsAreReported) {
    struct Case {
        const char* text;
        std::string error;
    };
    // The first problem found is the one reported: the entry whose name is 3 also lacks a position
    // and connections, but only the name is mentioned. A connection of 0 is refused although
    // waypoint 0 exists, because connections are given by name. 9e999 overflows in the JSON parser
    // itself, so no waypoint is named, while 1e300 parses as a double and then fails the range
    // check. Flags and connections of the wrong type are described by their kind, such as "an
    // array".
    const Case cases[] = {
        {"[]", "t: the top level is not an object"},
        {R"({"waypoints": []})", "t: the file: missing field \"startWaypoint\""},
        {R"({"startWaypoint": "A"})", "t: the file: missing field \"waypoints\""},
        {R"({"startWaypoint": "A", "waypoints": {}})", "t: \"waypoints\" is not an array"},
        {R"({"startWaypoint": "A", "waypoints": [3]})", "t: waypoint 0 is not an object"},
        {R"({"startWaypoint": "A", "waypoints": [{"name": 3}]})", "t: waypoint 0: \"name\" is not a string"},
        {R"({"startWaypoint": "A", "waypoints": [{"name": "A", "connections": []}]})",
         "t: waypoint 0 \"A\": missing field \"position\""},
        {R"({"startWaypoint": "A", "waypoints": [{"name": "A", "position": [0, 0], "connections": []}]})",
         "t: waypoint 0 \"A\": \"position\" is not an object"},
        {R"({"startWaypoint": "A", "waypoints": [{"name": "A", "position": {"x": "0", "y": 0}, "connections": []}]})",
         "t: waypoint 0 \"A\": position \"x\" is not a finite number"},
        {R"({"startWaypoint": "A", "waypoints": [{"name": "A", "position": {"x": 0, "y": 0}}]})",
         "t: waypoint 0 \"A\": missing field \"connections\""},
        {R"({"startWaypoint": "A", "waypoints": [{"name": "A", "position": {"x": 0, "y": 0}, "connections": [0]}]})",
         "t: waypoint 0 \"A\": connection to unknown waypoint 0"},
        {R"({"startWaypoint": "A", "waypoints": [{"name": "A", "position": {"x": 0, "y": 0}, "flags": "None",
             "connections": []}]})",
         "t: waypoint 0 \"A\": \"flags\" is not an array"},
        {R"({"startWaypoint": "A", "waypoints": [{"name": "A", "position": {"x": 9e999, "y": 0}}]})",
         "t: JSON number overflow parsing '9e999'"},
        {R"({"startWaypoint": "A", "waypoints": [{"name": "A", "position": {"x": 1e300, "y": 0}, "connections": []}]})",
         "t: waypoint 0 \"A\": position \"x\" is not a number from -1000000 to 1000000"},
        {R"({"startWaypoint": "A", "waypoints": [{"name": "A", "position": {"x": 0, "y": 0}, "flags": [[[1]]], "connections": []}]})",
         "t: waypoint 0 \"A\": unknown flag an array"},
        {R"({"startWaypoint": "A", "waypoints": [{"name": "A", "position": {"x": 0, "y": 0}, "connections": [{"to": "B"}]}]})",
         "t: waypoint 0 \"A\": connection to unknown waypoint an object"},
        {"", "t: JSON parse error at line 1, column 1: syntax error while parsing value - unexpected end of "
             "input; "
             "expected '[', '{', or a literal"},
    };
    for (const Case& c : cases) {
        // The second argument takes the place of a path, which is why each expected message starts
        // with "t: ".
        const auto result = WaypointGraphFile::Parse(c.text, "t");
        // One bad field rejects the whole file; no partly filled graph is returned.
        EXPECT_FALSE(result.graph) << c.text;
        EXPECT_EQ(result.error, c.error);
    }
}

TEST(WaypointGraphFileTest, MissingFileIsReported) {
    // A file that cannot be opened is reported through the same error field as bad content, so a
    // caller has one failure path to handle.
    const auto result = WaypointGraphFile::Load(FIXTURES + "absent.json");
    EXPECT_FALSE(result.graph);
    EXPECT_EQ(result.error, FIXTURES + "absent.json: cannot open the file");
}

} // namespace
