#pragma once

namespace Platform {
class ComponentRegistry;
}

// The capital map and what stands on it, under their layout names.
class MapComponents {
public:
    static void Register(Platform::ComponentRegistry& registry);
};
