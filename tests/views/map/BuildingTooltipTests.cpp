/*
 * Points at the map's buildings with the mouse, the keyboard focus and clicks on their labels, and
 * checks which labels open, what they say and whether the player sets off. Input goes through the
 * engine, and the results are read from the tooltip controls, the player's path and a list of
 * requested sounds. That list is filled by a clip loader which TooltipWorld installs in the sound
 * manager and which answers with a silent clip. The loader is shared by the whole process, so one
 * TooltipWorld has to be gone before the next is made.
 */
#include "MapWorld.h"

#include "audio/SoundManager.h"
#include "content/FolderReader.h"
#include "content/LocalizationManager.h"
#include "flow/GameScreens.h"
#include "map/Waypoint.h"
#include "platform/audio/AudioClip.h"
#include "platform/input/InputEvent.h"
#include "platform/scene/Node.h"
#include "platform/ui/FocusTarget.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiInput.h"
#include "views/map/BuildingControl.h"
#include "views/map/BuildingTooltipControl.h"
#include "views/map/GameplayView.h"
#include "views/map/PlayerControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* TOOLTIP_LIST = "BackCanvas/GameplayView/Map/Content/Board/Tooltips";
constexpr const char* TOOLTIPS = "BackCanvas/GameplayView/Map/Content/Board/Tooltips/";

// The shipped map with the shipped texts, and a record of the sounds asked for.
class TooltipWorld {
public:
    // A clip of 64 zero samples at 22050 Hz lasts about 3 ms, so no sound file is needed. The
    // loader is installed after the members are built, so names requested while the map is being
    // set up are not recorded.
    TooltipWorld() {
        auto clip = std::make_shared<Platform::AudioClip>();
        clip->sampleRate = 22050;
        clip->channels = 1;
        clip->samples.assign(64, 0.0f);
        Lanthorn::Audio::SoundManager::SetClipLoader(
            [clip, this](const std::string&, const std::string& name) {
                played.push_back(name);
                return clip;
            });
    }
    // The loader writes into this object through `this`, so the manager and the loader are both
    // removed before the members go.
    ~TooltipWorld() {
        Lanthorn::Audio::SoundManager::Destroy();
        Lanthorn::Audio::SoundManager::SetClipLoader(nullptr);
    }
    TooltipWorld(const TooltipWorld&) = delete;
    TooltipWorld& operator=(const TooltipWorld&) = delete;

    BuildingTooltipControl& Tooltip(const std::string& building) {
        return *map.world.harness.Find(TOOLTIPS + building)->GetComponent<BuildingTooltipControl>();
    }
    // Two frames run after the move is queued, so that it is delivered and the labels have reacted
    // before a test looks at them.
    void Hover(const std::string& path) {
        const Platform::Vec2 point = map.world.harness.Find(path)->worldCenter();
        map.world.engine.QueueInput(Platform::PointerEvent{Platform::PointerPhase::Move, point, 0});
        map.world.Tick(2);
    }
    // Tabs until the building has the focus; false when it never gets it.
    bool Focus(const std::string& building) {
        const auto* target = map.world.harness.Find(std::string(MapWorld::OBJECTS) + building)
                                 ->GetComponent<Platform::FocusTarget>();
        Platform::UiInput& input = map.world.engine.input();
        // The focus is tested before a key is sent, so a building that already has it gets no key
        // press at all. The limit of 12 ends the loop when Tab does not lead there.
        for (int i = 0; i < 12 && input.focused() != target; ++i) {
            map.world.Key(Platform::Key::Tab);
        }
        return input.focused() == target;
    }
    // The buildings whose labels are expanded, in map order.
    std::vector<std::string> Expanded() {
        std::vector<std::string> names;
        const Platform::Node& tooltips = *map.world.harness.Find(TOOLTIP_LIST);
        for (std::size_t i = 0; i < tooltips.childCount(); ++i) {
            const Platform::Node& tooltip = tooltips.child(i);
            // Children of the list must each carry the control, as the lookup is dereferenced.
            if (tooltip.GetComponent<BuildingTooltipControl>()->expanded()) {
                names.push_back(tooltip.name());
            }
        }
        return names;
    }
    bool Played(const std::string& sound) const {
        return std::find(played.begin(), played.end(), sound) != played.end();
    }

    std::vector<std::string> played;
    // Declared before map, so the texts are loaded when the map is built and last until it has
    // been destroyed.
    Lanthorn::Localization::LocalizationManager texts{FolderReader(FT_ASSET_DIR)};
    MapWorld map;
};

TEST(BuildingTooltip, ShowsTheNameAndThatTheBuildingIsOpenWhileThePointerIsOverIt) {
    TooltipWorld world;
    BuildingTooltipControl& tooltip = world.Tooltip("Health");
    EXPECT_FALSE(tooltip.expanded());
    // Without pointer or focus the label is off altogether: not even its small form is active.
    EXPECT_FALSE(world.map.world.harness.IsActive(std::string(TOOLTIPS) + "Health/Small"));
    EXPECT_EQ(tooltip.label(), "Department of Health and Human Services");

    world.Hover(std::string(MapWorld::OBJECTS) + "Health/Picture");
    EXPECT_TRUE(tooltip.expanded());
    EXPECT_TRUE(world.map.world.harness.IsActive(std::string(TOOLTIPS) + "Health/Large/State"));
    EXPECT_EQ(tooltip.stateText(), "Open: click to walk there");
    EXPECT_FALSE(world.Tooltip("Energy").expanded());

    // The pointer goes straight to another building, so one move has to close the first label and
    // open the second.
    world.Hover(std::string(MapWorld::OBJECTS) + "Energy/Picture");
    EXPECT_FALSE(tooltip.expanded());
    EXPECT_TRUE(world.Tooltip("Energy").expanded());
}

// The hover tint multiplies the building's colours: a strong one turns a blue roof olive and reads
// as switched off, so it may take little from any channel while still showing.
TEST(BuildingTooltip, HoveringABuildingWarmsItWithoutMuddyingItsRoof) {
    TooltipWorld world;
    for (const char* building : {"Airport", "Treasury", "Health", "Energy", "Capitol", "State"}) {
        SCOPED_TRACE(building);
        const std::string picture = std::string(MapWorld::OBJECTS) + building + "/Picture";
        world.Hover(picture);
        const Platform::Color tint =
            world.map.world.harness.Find(picture)->GetComponent<Platform::Image>()->color();
        // Looks at the weakest channel: it must be below 1 to show at all and at least 0.85 to
        // keep the colours. A tint of (1, 0.95, 0.88) passes, while (1, 1, 0.6) fails.
        EXPECT_LT(std::min({tint.r, tint.g, tint.b}), 1.0f);
        EXPECT_GE(std::min({tint.r, tint.g, tint.b}), 0.85f);
    }
}

TEST(BuildingTooltip, ClickingAClosedBuildingSoundsDisabledAndShowsItClosedForAMoment) {
    TooltipWorld world;
    Settings::Turn::Buildings open;
    // Changes Health alone and leaves the other buildings at their defaults.
    open.health = false;
    world.map.game.screens().SetBuildingsAvailable(open);
    BuildingTooltipControl& tooltip = world.Tooltip("Health");
    EXPECT_EQ(tooltip.stateText(), "Closed this turn");

    // The click has to be delivered even though the building is closed; the refusal shows in the
    // disabled sound, the missing move sound and a player who stays put.
    ASSERT_TRUE(world.map.ClickBuilding("Health"));
    EXPECT_TRUE(world.Played("ui_click_disabled"));
    EXPECT_FALSE(world.Played("click_to_move_indicator"));
    EXPECT_FALSE(world.map.player().isMoving());
    // The pointer leaves: the closed notice still stays up for a moment.
    world.Hover(std::string(MapWorld::OBJECTS) + "Energy/Picture");
    EXPECT_TRUE(tooltip.expanded());
    // The pointer rests on Energy by now, so once the notice runs out nothing keeps the label of
    // Health open.
    world.map.world.harness.Seconds(2.5f);
    EXPECT_FALSE(tooltip.expanded());
}

// Health is closed as in the test before, but building clicks are switched off as a whole, so the
// click must not even produce the sound of a refusal.
TEST(BuildingTooltip, AClickWhileBuildingsAreDisabledPlaysNothing) {
    TooltipWorld world;
    Settings::Turn::Buildings open;
    open.health = false;
    world.map.game.screens().SetBuildingsAvailable(open);
    world.map.view().DisableAllBuildingClicks();
    ASSERT_TRUE(world.map.ClickBuilding("Health"));
    EXPECT_FALSE(world.Played("ui_click_disabled"));
}

TEST(BuildingTooltip, TheKeyboardFocusShowsTheTooltipAndEnterWalksThere) {
    TooltipWorld world;
    BuildingControl& health = *world.map.view().GetBuilding(DepartmentType::Health);
    // Kept for comparing identity, both to find the building with Tab and to see that the focus
    // has left it at the end.
    const auto* target = health.GetComponent<Platform::FocusTarget>();
    ASSERT_NE(target, nullptr);
    Platform::UiInput& input = world.map.world.engine.input();
    for (int i = 0; i < 12 && input.focused() != target; ++i) {
        world.map.world.Key(Platform::Key::Tab);
    }
    ASSERT_EQ(input.focused(), target);
    EXPECT_TRUE(world.Tooltip("Health").expanded());
    EXPECT_EQ(world.Tooltip("Health").stateText(), "Open: Enter to walk there")
        << "told the key, not the click";

    world.map.world.Key(Platform::Key::Enter);
    EXPECT_TRUE(world.map.player().isMoving());
    // Checked before back() is read, which needs at least one waypoint. The last waypoint carries
    // the building's name and so shows where the walk leads.
    ASSERT_FALSE(world.map.player().path()->empty());
    EXPECT_EQ(world.map.player().path()->back()->name, "Health");

    world.map.world.Key(Platform::Key::Tab);
    EXPECT_NE(input.focused(), target);
    EXPECT_FALSE(world.Tooltip("Health").expanded());
}

// A building with the keyboard's focus and another under the pointer: only the one the player used
// last is labelled, the focused one from a key until the pointer moves.
TEST(BuildingTooltip, OfTheFocusedAndTheHoveredBuildingOnlyTheOneUsedLastIsLabelled) {
    enum class Act { Focus, Hover, Lawn };
    // The building is used by Focus and Hover; a Lawn step ignores it.
    struct Step {
        Act act;
        std::string building;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> expanded;
    };
    // The expected labels are compared as a complete list, so a second label left open fails too.
    // In the third row Health gets the focus, the pointer moves to Energy, and Tab goes on to
    // Treasury; the pointer still rests on Energy, yet Treasury alone may be labelled.
    const std::vector<Case> cases = {
        {"the pointer after a key", {{Act::Focus, "Health"}, {Act::Hover, "Energy"}}, {"Energy"}},
        {"a key after the pointer", {{Act::Hover, "Energy"}, {Act::Focus, "Health"}}, {"Health"}},
        {"keys while the pointer rests",
         {{Act::Focus, "Health"}, {Act::Hover, "Energy"}, {Act::Focus, "Treasury"}},
         {"Treasury"}},
        {"the resting pointer moved again",
         {{Act::Hover, "Energy"}, {Act::Focus, "Health"}, {Act::Hover, "Energy"}},
         {"Energy"}},
        {"the pointer onto the lawn", {{Act::Focus, "Health"}, {Act::Lawn, ""}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each row, so no focus or pointer position is left over from the one
        // before.
        TooltipWorld world;
        // A corner of the map away from every building and label.
        const Platform::Vec2 lawn{40, 1040};
        const Platform::Node* atLawn = world.map.world.engine.input().Raycast(lawn);
        // Guards the fixed point: if the map changes so that a building or label covers it, the
        // test stops here and does not blame the tooltips. Parents are searched because the ray
        // may hit a picture inside a control.
        ASSERT_TRUE(atLawn == nullptr || (atLawn->GetComponentInParent<BuildingControl>() == nullptr &&
                                          atLawn->GetComponentInParent<BuildingTooltipControl>() == nullptr));
        for (const Step& step : c.steps) {
            switch (step.act) {
            case Act::Focus:
                ASSERT_TRUE(world.Focus(step.building)) << step.building;
                break;
            case Act::Hover:
                world.Hover(std::string(MapWorld::OBJECTS) + step.building + "/Picture");
                break;
            case Act::Lawn:
                world.map.world.engine.QueueInput(
                    Platform::PointerEvent{Platform::PointerPhase::Move, lawn, 0});
                world.map.world.Tick(2);
                break;
            }
        }
        EXPECT_EQ(world.Expanded(), c.expanded);
    }
}

// Both clicks go to the same path and differ in their effect: the first is answered with the
// expand sound and no movement, the second sends the player towards Treasury.
TEST(BuildingTooltip, AFirstTapOnTheLabelExpandsItAndASecondWalksThere) {
    TooltipWorld world;
    world.Hover(std::string(MapWorld::OBJECTS) + "Treasury/Picture");
    const std::string label = std::string(TOOLTIPS) + "Treasury/Small";
    ASSERT_TRUE(world.map.world.harness.Click(label)) << world.map.world.harness.lastError();
    EXPECT_TRUE(world.Played("tooltip_expand"));
    EXPECT_FALSE(world.map.player().isMoving());

    ASSERT_TRUE(world.map.world.harness.Click(label)) << world.map.world.harness.lastError();
    EXPECT_TRUE(world.map.player().isMoving());
    EXPECT_EQ(world.map.player().path()->back()->name, "Treasury");
}

} // namespace
