/*
 * Builds graph points, tests their flags and describes them as text.
 */
#include "map/Waypoint.h"

#include "util/Util.h"

#include <algorithm>
#include <utility>

Waypoint::Waypoint(int id) : id(id), name("New Waypoint") {}

Waypoint::Waypoint(int id, std::string name, Platform::Vec2 position, std::vector<Flags> flags)
    : id(id), name(std::move(name)), position(position), flags(std::move(flags)) {}

bool Waypoint::HasFlags(const std::vector<Flags>& required) const {
    // Order and repetition in either list do not matter; flags beyond the required ones are
    // ignored.
    return std::all_of(required.begin(), required.end(), [this](Flags flag) {
        return std::find(flags.begin(), flags.end(), flag) != flags.end();
    });
}

std::string Waypoint::ToString() const {
    // Neighbours appear by id alone, since printing them in full would never end on a cycle.
    // Example: "name:Mall id:3 connections: 1, 4 flags: None".
    std::string text = "name:" + name + " id:" + std::to_string(id) + " connections: ";
    for (std::size_t i = 0; i < connections.size(); ++i) {
        text += (i == 0 ? "" : ", ") + std::to_string(connections[i]->id);
    }
    text += " flags: ";
    for (std::size_t i = 0; i < flags.size(); ++i) {
        text += (i == 0 ? "" : ", ") + std::string(Utils::Util::EnumName(flags[i]));
    }
    return text;
}
