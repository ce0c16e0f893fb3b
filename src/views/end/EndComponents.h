#pragma once

namespace Platform {
class ComponentRegistry;
}

// The intermission, end screen and certificate, under their layout names.
class EndComponents {
public:
    static void Register(Platform::ComponentRegistry& registry);
};
