#pragma once

#include <string>
#include <vector>

namespace Platform {

// The layout names of view classes, for the view manager's batch calls.
template <typename... Views>
std::vector<std::string> ViewNames() {
    return {std::string(Views::componentName)...};
}

} // namespace Platform
