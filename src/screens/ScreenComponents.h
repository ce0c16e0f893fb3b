#pragma once

namespace Platform {
class ComponentRegistry;
}

// The task screens and their paper controls, under their layout names.
class ScreenComponents {
public:
    static void Register(Platform::ComponentRegistry& registry);
};
