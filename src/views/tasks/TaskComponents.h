#pragma once

namespace Platform {
class ComponentRegistry;
}

// The task screens, under their layout names.
class TaskComponents {
public:
    static void Register(Platform::ComponentRegistry& registry);
};
