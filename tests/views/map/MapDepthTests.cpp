/*
 * Walks the President to each listed building and checks the drawing order on every frame. A click
 * starts the walk, and after each tick DepthFault compares the siblings' order with their ground
 * depth until he arrives or something is out of place.
 */
#include "MapWorld.h"

#include "platform/scene/Node.h"
#include "views/map/GameplayView.h"
#include "views/map/PlayerControl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every map object drawn before the President stands behind him on the ground, every one drawn
// after him in front; the message names the first object out of place.
std::string DepthFault(const PlayerControl& player) {
    const Platform::Node& figure = player.node();
    const Platform::Node& objects = *figure.parent();
    // His depth is his y position, while the other objects carry theirs in z; larger values lie
    // nearer the front.
    const float ground = figure.rect().position.y;
    for (std::size_t i = 0; i < objects.childCount(); ++i) {
        const Platform::Node& object = objects.child(i);
        if (&object == &figure) {
            continue;
        }
        const bool drawnBefore = static_cast<int>(i) < figure.siblingIndex();
        // The half-unit margin lets objects level with him be drawn either way: with ground at
        // 100, one drawn before him passes at 100.4 and fails at 100.6.
        if (drawnBefore && object.rect().z > ground + 0.5f) {
            return object.name() + " stands in front but is drawn behind";
        }
        if (!drawnBefore && object.rect().z < ground - 0.5f) {
            return object.name() + " stands behind but is drawn in front";
        }
    }
    return {};
}

class MapDepth : public ::testing::TestWithParam<const char*> {};

TEST_P(MapDepth, ThePresidentPassesTreesAndLampsInGroundOrderAndEntersAVisibleDoor) {
    MapWorld map;
    const std::string building = GetParam();
    ASSERT_TRUE(map.ClickBuilding(building));
    bool arrived = false;
    auto arrive = map.player().onArrive.Subscribe([&arrived] { arrived = true; });
    std::string fault;
    // Ends on arrival, on the first fault, or after 1200 frames, so a walk that never finishes
    // fails instead of hanging.
    for (int frame = 0; frame < 60 * 20 && !arrived && fault.empty(); ++frame) {
        map.world.Tick();
        fault = DepthFault(map.player());
    }
    EXPECT_TRUE(fault.empty()) << fault;
    ASSERT_TRUE(arrived);
    const Platform::Node* door = map.world.harness.Find(std::string(MapWorld::OBJECTS) + building);
    ASSERT_NE(door, nullptr);
    EXPECT_GT(map.player().node().siblingIndex(), door->siblingIndex())
        << "the President stands behind " << building << " at its door";
}

INSTANTIATE_TEST_SUITE_P(Doors, MapDepth,
                         ::testing::Values("Defense", "Security", "State", "Capitol", "Health", "Energy",
                                           "Treasury", "Education"));

} // namespace
