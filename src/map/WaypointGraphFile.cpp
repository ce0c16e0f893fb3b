/*
 * Turns JSON text into a WaypointGraph or a message about the first problem found. Load reads the
 * file and passes its text to Parse, which has it parsed as JSON and gives the root to a Reader.
 * The Reader first maps names to ids, then builds the definitions, whose connections need that
 * map. Problems inside the Reader travel as exceptions, and Parse turns them into the error of its
 * Result, so a half-read graph never reaches the caller.
 */
#include "map/WaypointGraphFile.h"

#include "platform/service/JsonText.h"
#include "platform/service/NumberText.h"
#include "util/Util.h"

#include <cmath>
#include <cstddef>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using Json = nlohmann::json;

// Thrown only inside this file, to leave a half-read graph at the first problem.
struct GraphError {
    // Tells the place and the problem but not the source, which Parse puts in front.
    std::string message;
};

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A value as a message shows it: texts and numbers as written, anything larger by its kind, so a
// hostile file cannot make the message huge.
std::string Shown(const Json& value) {
    if (value.is_string()) {
        return Quoted(value.get<std::string>());
    }
    if (value.is_object()) {
        return "an object";
    }
    if (value.is_array()) {
        return "an array";
    }
    return value.dump();
}

// Good for a single Read: the names it collects would count as duplicates in a second one. It
// keeps a reference to the root, which must outlive it.
class Reader {
public:
    explicit Reader(const Json& root) : _root(root) {}

    WaypointGraph Read() {
        if (!_root.is_object()) {
            throw GraphError{"the top level is not an object"};
        }
        WaypointGraph graph;
        graph.startWaypoint = RequiredString(_root, "startWaypoint", "the file");
        const Json& list = Required(_root, "waypoints", "the file");
        if (!list.is_array()) {
            throw GraphError{"\"waypoints\" is not an array"};
        }
        // All names come first so that a connection can point forward, for example from waypoint 0
        // to waypoint 5.
        ReadNames(list);
        for (std::size_t index = 0; index < list.size(); ++index) {
            graph.waypoints.push_back(ReadWaypoint(list[index], index));
        }
        // The start is stored by name, so this check is what ties it to a listed waypoint.
        if (_ids.count(graph.startWaypoint) == 0) {
            throw GraphError{"the start waypoint " + Quoted(graph.startWaypoint) + " is not a waypoint"};
        }
        return graph;
    }

private:
    void ReadNames(const Json& list) {
        for (std::size_t index = 0; index < list.size(); ++index) {
            const std::string where = "waypoint " + std::to_string(index);
            if (!list[index].is_object()) {
                throw GraphError{where + " is not an object"};
            }
            const std::string name = RequiredString(list[index], "name", where);
            // The id is the zero-based place in the list, so the third entry gets 2. For a name
            // already present, emplace keeps the old entry, whose id the message then reports.
            auto [existing, inserted] = _ids.emplace(name, static_cast<int>(index));
            if (!inserted) {
                throw GraphError{where + ": the name " + Quoted(name) + " is already used by waypoint " +
                                 std::to_string(existing->second)};
            }
        }
    }

    WaypointDefinition ReadWaypoint(const Json& entry, std::size_t index) {
        WaypointDefinition definition;
        // ReadNames has already made sure that the entry is an object with a string name.
        definition.name = entry.at("name").get<std::string>();
        const std::string where = "waypoint " + std::to_string(index) + " " + Quoted(definition.name);

        const Json& position = Required(entry, "position", where);
        if (!position.is_object()) {
            throw GraphError{where + ": \"position\" is not an object"};
        }
        // Braces evaluate from left to right, so a problem with x is reported before one with y.
        definition.position = {Coordinate(position, "x", where), Coordinate(position, "y", where)};

        // Without the field the list stays empty, which is not the same as listing "None".
        if (auto flags = entry.find("flags"); flags != entry.end()) {
            if (!flags->is_array()) {
                throw GraphError{where + ": \"flags\" is not an array"};
            }
            for (const Json& flag : *flags) {
                // A flag that is not a string takes the same path as an unknown name, so 3 is
                // reported as "unknown flag 3".
                const auto value = flag.is_string()
                                       ? Utils::Util::TryParseEnum<Waypoint::Flags>(flag.get<std::string>())
                                       : std::nullopt;
                if (!value) {
                    throw GraphError{where + ": unknown flag " + Shown(flag)};
                }
                definition.flags.push_back(*value);
            }
        }

        const Json& connections = Required(entry, "connections", where);
        if (!connections.is_array()) {
            throw GraphError{where + ": \"connections\" is not an array"};
        }
        for (const Json& connection : connections) {
            // Likewise, a connection that is not a string counts as unknown. Repeated connections,
            // and those from a waypoint to itself, are kept as written.
            auto id = connection.is_string() ? _ids.find(connection.get<std::string>()) : _ids.end();
            if (id == _ids.end()) {
                throw GraphError{where + ": connection to unknown waypoint " + Shown(connection)};
            }
            definition.connections.push_back(id->second);
        }
        return definition;
    }

    // The reference points into the parsed document and lives as long as it does. A field holding
    // null counts as present and is left to the caller's type check.
    static const Json& Required(const Json& object, const char* field, const std::string& where) {
        auto found = object.find(field);
        if (found == object.end()) {
            throw GraphError{where + ": missing field \"" + field + "\""};
        }
        return *found;
    }

    static std::string RequiredString(const Json& object, const char* field, const std::string& where) {
        const Json& value = Required(object, field, where);
        if (!value.is_string()) {
            throw GraphError{where + ": \"" + field + "\" is not a string"};
        }
        return value.get<std::string>();
    }

    static float Coordinate(const Json& position, const char* axis, const std::string& where) {
        // The longer place makes a missing axis read: waypoint 2 "Mall" position: missing field
        // "y".
        const Json& value = Required(position, axis, where + " position");
        // No value arises in two ways, from something that is not a number and from a number that
        // Limit turns down; the message tells them apart.
        const std::optional<float> coordinate =
            value.is_number() ? Platform::NumberText::Limit(value.get<double>()) : std::nullopt;
        if (!coordinate) {
            throw GraphError{where + ": position \"" + axis + "\" is not " +
                             (value.is_number() ? Platform::NumberText::Bounded() : "a finite number")};
        }
        return *coordinate;
    }

    const Json& _root;
    // From name to list index; filled by ReadNames and only read afterwards.
    std::map<std::string, int> _ids;
};

} // namespace

WaypointGraphFile::Result WaypointGraphFile::Parse(std::string_view text, const std::string& source) {
    std::string problem;
    const std::optional<Json> root = Platform::JsonText::Parse<Json>(text, problem);
    if (!root) {
        return {std::nullopt, source + ": JSON " + problem};
    }
    try {
        // The graph holds copies of its strings, so it does not depend on root, which ends with
        // this function.
        return {Reader(*root).Read(), {}};
    } catch (const GraphError& error) {
        return {std::nullopt, source + ": " + error.message};
    } catch (const Json::exception& error) {
        return {std::nullopt, source + ": " + error.what()};
    }
}

WaypointGraphFile::Result WaypointGraphFile::Load(const std::string& path) {
    // Binary mode hands the bytes to the parser unchanged on every platform.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return {std::nullopt, path + ": cannot open the file"};
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path);
}
