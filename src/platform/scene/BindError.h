#pragma once

#include <stdexcept>
#include <string>

namespace Platform {

// Thrown by Component::Bind when a layout lacks a required child; the node that woke the component
// catches it, so the layout that holds the component fails to load instead of running half-bound.
class BindError : public std::runtime_error {
public:
    explicit BindError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Platform
