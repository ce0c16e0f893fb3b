#pragma once

namespace Platform {
class ComponentRegistry;
}

// The paper controls the task screens show, under their layout names.
class PaperComponents {
public:
    static void Register(Platform::ComponentRegistry& registry);
};
