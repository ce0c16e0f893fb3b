#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Platform {

// A batch of resources loaded over several frames. The loading view shows `progress()`.
class LoadRequest {
public:
    explicit LoadRequest(std::vector<std::string> paths) : _paths(std::move(paths)) {}

    float progress() const {
        return _paths.empty() ? 1.0f : static_cast<float>(_next) / static_cast<float>(_paths.size());
    }
    bool done() const { return _next >= _paths.size(); }
    // Paths that could not be loaded.
    const std::vector<std::string>& failed() const { return _failed; }
    const std::vector<std::string>& paths() const { return _paths; }

private:
    friend class Resources;

    std::vector<std::string> _paths;
    std::size_t _next = 0;
    std::vector<std::string> _failed;
};

} // namespace Platform
