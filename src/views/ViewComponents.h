#pragma once

namespace Platform {
class ComponentRegistry;
}

// Every view and control, under their layout names.
class ViewComponents {
public:
    static void Register(Platform::ComponentRegistry& registry);
};
