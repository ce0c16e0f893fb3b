#pragma once

namespace Platform {

class ComponentRegistry;

// Makes the animation components available to layout files.
struct AnimComponents {
    static void Register(ComponentRegistry& registry);
};

} // namespace Platform
