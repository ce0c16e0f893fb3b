#pragma once

namespace Platform {
class ComponentRegistry;
}

// The views and controls every screen shares, under their layout names.
class CommonComponents {
public:
    static void Register(Platform::ComponentRegistry& registry);
};
