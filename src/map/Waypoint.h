#pragma once

#include "platform/render/Geometry.h"
#include "util/EnumNames.h"

#include <string>
#include <vector>

// A point of the walking graph of the capital map. Owned by the WaypointManager's map.
class Waypoint {
public:
    enum class Flags { None = 0 };

    explicit Waypoint(int id);
    Waypoint(int id, std::string name, Platform::Vec2 position, std::vector<Flags> flags);

    int id;
    std::string name;
    Platform::Vec2 position;
    // Neighbours in authored order; the manager's map owns them.
    std::vector<Waypoint*> connections;
    std::vector<Flags> flags;

    // True when every given flag is set, so an empty list is always true.
    bool HasFlags(const std::vector<Flags>& required) const;
    std::string ToString() const;
};

namespace Utils {
template <>
struct EnumNames<Waypoint::Flags> {
    static constexpr std::string_view typeName = "Waypoint::Flags";
    static constexpr std::pair<Waypoint::Flags, std::string_view> entries[] = {
        {Waypoint::Flags::None, "None"}};
};
} // namespace Utils
