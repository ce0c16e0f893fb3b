#pragma once

namespace Platform {
class ComponentRegistry;
}

// The title-menu views and their controls, for the layout loader.
class MenuComponents {
public:
    static void Register(Platform::ComponentRegistry& registry);
};
