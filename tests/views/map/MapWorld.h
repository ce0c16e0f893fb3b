#pragma once

#include "app/AppScreens.h"
#include "views/common/ViewWorld.h"

#include "app/AideViewChannel.h"
#include "console/HeadlessAide.h"
#include "content/ContentManager.h"
#include "content/FolderReader.h"
#include "core/SettingsManager.h"
#include "flow/Game.h"

#include <memory>
#include <string>

class GameplayView;
class PlayerControl;

// The headless harness with the shipped gameplay view loaded into the back layer, a game controller
// with the shipped settings and content, and the President placed at the White House. The automatic
// player answers the aide, or with `aideView` the shipped aide view does, plugged in as the app does.
class MapWorld {
public:
    static constexpr const char* VIEW = "BackCanvas/GameplayView";
    static constexpr const char* OBJECTS = "BackCanvas/GameplayView/Map/Content/Board/Objects/";

    explicit MapWorld(bool aideView = false);
    ~MapWorld();
    MapWorld(const MapWorld&) = delete;
    MapWorld& operator=(const MapWorld&) = delete;

    GameplayView& view() const { return *_view; }
    PlayerControl& player() const;
    bool ClickBuilding(const std::string& name);

    ContentManager content{FolderReader(FT_ASSET_DIR)};
    // The screens the app plugs in, so the controller reaches the loaded views.
    AppScreens screens;
    Game game;
    std::unique_ptr<SettingsManager> settings;
    ViewWorld world;
    HeadlessAide automaticPlayer{game};
    std::unique_ptr<AideViewChannel> aideChannel;

private:
    GameplayView* _view = nullptr;
};
