#pragma once

namespace Platform {
class ComponentRegistry;
}

// The HUD over the map, under their layout names: the clock, the sidebar meters and the queue strip.
class HudComponents {
public:
    static void Register(Platform::ComponentRegistry& registry);
};
