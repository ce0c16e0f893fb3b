#pragma once

#include <optional>
#include <string>

namespace Platform {
class LayoutFields;
class Node;
} // namespace Platform

// What the two spawners share: reading their mode and building an instance off-tree.
namespace SpawnerSupport {

// 0 Awake, 1 Start, 2 Delayed, 3 Manual; none (with a layout error) for another name.
std::optional<int> ParseMode(const Platform::LayoutFields& fields, int fallback);
// An instance of the template in the scene's staging area, active or not; null when it cannot be built.
Platform::Node* Build(Platform::Node& near, const std::string& templateName, bool active);

} // namespace SpawnerSupport
