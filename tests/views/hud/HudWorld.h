#pragma once

#include "views/map/MapWorld.h"

#include <string>

class HudView;

// The shipped map with the shipped HUD over it, the turn clock running over a 600-second turn 1.
class HudWorld {
public:
    static constexpr const char* HUD = "MidCanvas/HudView";
    static constexpr const char* QUEUE = "MidCanvas/HudView/Sidebar/Queue";

    HudWorld();
    ~HudWorld();
    HudWorld(const HudWorld&) = delete;
    HudWorld& operator=(const HudWorld&) = delete;

    HudView& hud() const { return *_hud; }
    // Frames of the harness with the game controller ticked as the app does, `seconds` in all.
    void Play(float seconds);

    MapWorld map;

private:
    HudView* _hud = nullptr;
};
