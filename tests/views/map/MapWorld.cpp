/*
 * Builds the world the map tests share and takes it down again. The constructor connects the
 * screens, settings and aide to the game before it loads the gameplay view, then places the avatar
 * and starts the turn clock. The ticks between these steps let the views act on each change.
 */
#include "MapWorld.h"

#include "audio/SoundManager.h"
#include "flow/GameScreens.h"
#include "flow/SettingsLoader.h"
#include "platform/view/ViewNames.h"
#include "views/map/GameplayView.h"
#include "views/map/MapComponents.h"
#include "views/map/PlayerControl.h"
#include "views/tasks/AideView.h"

#include <gtest/gtest.h>

MapWorld::MapWorld(bool aideView) {
    game.setScreens(&screens);
    Lanthorn::Audio::SoundManager::configuration.directory = "Sounds/";
    // Registration is skipped when the component registry already knows the gameplay view, so the
    // components are not added twice.
    if (!world.engine.components().Has(GameplayView::componentName)) {
        MapComponents::Register(world.engine.components());
    }
    content.LoadAll();
    std::string error;
    auto loaded = SettingsLoader::Load(FT_ASSET_DIR, error);
    EXPECT_TRUE(loaded) << error;
    if (loaded) {
        // The difficulty is read through a callback, so the manager can follow later changes in
        // the session.
        settings = std::make_unique<SettingsManager>(loaded->normalSettings(), loaded->hardSettings(),
                                                     [this] { return game.session().difficulty(); });
    }
    game.session().Reset();
    if (aideView) {
        aideChannel = std::make_unique<AideViewChannel>(*world.views);
        game.setAide(aideChannel.get());
        EXPECT_TRUE(world.LoadBatch(Platform::Canvas::MID, Platform::ViewNames<AideView>()));
    } else {
        game.setAide(&automaticPlayer);
    }
    EXPECT_TRUE(world.LoadBatch(Platform::Canvas::BACK, Platform::ViewNames<GameplayView>()));
    _view = world.views->GetView<GameplayView>();
    EXPECT_NE(_view, nullptr);
    _view->Show();
    world.Tick();
    game.screens().PlaceAvatarAtWhiteHouse();
    game.turnTimer().Reset(600, false);
    game.turnTimer().Start();
    world.Tick();
}

MapWorld::~MapWorld() {
    // The views are unloaded, and a tick is run, while the game, screens and aide channel they
    // work with still exist.
    world.views->UnloadViews(aideChannel ? Platform::ViewNames<GameplayView, AideView>()
                                         : Platform::ViewNames<GameplayView>());
    world.Tick();
}

PlayerControl& MapWorld::player() const {
    return *_view->player();
}

bool MapWorld::ClickBuilding(const std::string& name) {
    const bool clicked = world.harness.Click(std::string(OBJECTS) + name + "/Picture");
    EXPECT_TRUE(clicked) << world.harness.lastError();
    return clicked;
}
