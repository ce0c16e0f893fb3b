/*
 * Sets up turn 1, loads the help and HUD views into the middle canvas and shows the HUD, then
 * unloads both on destruction. Play advances the game before the world in every frame, so views
 * see that frame's game state.
 */
#include "HudWorld.h"

#include "flow/GameScreens.h"
#include "platform/ui/Canvas.h"
#include "views/hud/HudView.h"
#include "views/map/HelpView.h"

#include <gtest/gtest.h>

HudWorld::HudWorld() {
    map.game.session().setCurrentTurn(1);
    EXPECT_TRUE(map.world.LoadBatch(
        Platform::Canvas::MID, {std::string(HelpView::componentName), std::string(HudView::componentName)}));
    _hud = map.world.views->GetView<HudView>();
    EXPECT_NE(_hud, nullptr);
    _hud->Show();
    map.game.screens().SetHudOptions({});
    map.world.Tick();
}

HudWorld::~HudWorld() {
    map.world.views->UnloadViews({std::string(HudView::componentName), std::string(HelpView::componentName)});
    map.world.Tick();
}

void HudWorld::Play(float seconds) {
    constexpr float STEP = 1.0f / 60.0f;
    // The half-step margin absorbs float drift: 0.1 seconds gives six frames, not seven.
    for (float played = 0; played < seconds - STEP / 2; played += STEP) {
        map.game.Tick(STEP);
        map.world.Tick();
    }
}
