#pragma once

namespace Platform {
class ComponentRegistry;
}

// The capital map's view and controls, for the layout loader.
class MapComponents {
public:
    static void Register(Platform::ComponentRegistry& registry);
};
