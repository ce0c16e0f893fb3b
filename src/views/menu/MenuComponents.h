#pragma once

namespace Platform {
class ComponentRegistry;
}

// The title menu and the screens it leads to, under their layout names.
class MenuComponents {
public:
    static void Register(Platform::ComponentRegistry& registry);
};
