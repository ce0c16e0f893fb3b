#pragma once

namespace Platform {

class ComponentRegistry;

// Registers the engine's own components under their class names for layout files.
class UiComponents {
public:
    static void Register(ComponentRegistry& registry);
};

} // namespace Platform
