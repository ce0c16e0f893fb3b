/*
 * Exercises the scene helpers on small node trees built by hand or from fixture layouts: mounting,
 * tree queries, activation on wake, prefab spawners, layout-authored components and pointer
 * forwarding. Most tests build under an inactive holder, set the components up, then activate the
 * holder so that they wake fully configured. Checks made before the first tick cover what happens
 * during activation; later ones cover start, delays and deferred removal.
 */
#include "ViewWorld.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "util/ActivateOnAwake.h"
#include "util/PointerListeners.h"
#include "util/PrefabListSpawner.h"
#include "util/PrefabSpawner.h"
#include "util/Util.h"

#include <gtest/gtest.h>

namespace {

using Lanthorn::Util::ActivateOnAwake;
using Utils::Util;

class SceneHelperTest : public ::testing::Test {
protected:
    SceneHelperTest() : world(FT_FIXTURE_DIR "/views") {
        holder = &world.engine.scene().root().AddChild("Holder");
        // An inactive holder keeps components added below it from waking until a test has set
        // their fields.
        holder->SetActive(false);
    }

    ViewWorld world;
    Platform::Node* holder = nullptr;
};

TEST_F(SceneHelperTest, MountPlacesTheInstanceAtTheMountsOrigin) {
    Platform::Node& mount = world.engine.scene().root().AddChild("Mount");
    Platform::Node* instance = Util::Mount("Marker", mount);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->parent(), &mount);
    EXPECT_EQ(instance->rect().position, (Platform::Vec2{0, 0}));
    EXPECT_EQ(instance->rect().scale.x, 1);
    EXPECT_EQ(instance->rect().rotation, 0);
    EXPECT_EQ(instance->rect().size, (Platform::Vec2{40, 40}));

    // The typed form returns the component on the mounted instance instead of the node. This call
    // writes the folder, "Prefabs/Marker", where the one above gives just "Marker"; both find a
    // layout.
    Platform::Image* image = Util::Mount<Platform::Image>("Prefabs/Marker", mount);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->node().parent(), &mount);
    // An unknown prefab gives null, so callers have to check the result.
    EXPECT_EQ(Util::Mount("Nothing", mount), nullptr);
}

TEST_F(SceneHelperTest, TreeQueriesFollowTheirRules) {
    Platform::Node& a = holder->AddChild("Leaf");
    Platform::Node& b = holder->AddChild("B");
    b.AddChild("Leaf").AddChild("Deep");
    // The search includes the start node itself.
    EXPECT_EQ(Util::FindChildRecursively(*holder, "Holder"), holder);
    // Two nodes are called "Leaf"; the direct child is found, not the one under B.
    EXPECT_EQ(Util::FindChildRecursively(*holder, "Leaf"), &a);
    EXPECT_EQ(Util::FindChildRecursively(*holder, "Deep")->name(), "Deep");
    EXPECT_EQ(Util::FindChildRecursively(*holder, "None"), nullptr);

    Util::ToggleChildren(*holder, false);
    EXPECT_FALSE(a.activeSelf());
    // Only direct children are switched. B's own child keeps its flag, though it is now inactive
    // through its parent.
    EXPECT_TRUE(b.child(0).activeSelf());
    EXPECT_EQ(Util::GetActiveChildCount(*holder), 0);
    b.SetActive(true);
    // The count goes by a child's own flag: B counts although the holder above it is inactive.
    EXPECT_EQ(Util::GetActiveChildCount(*holder), 1);

    auto& deepImage = b.child(0).child(0).AddComponent<Platform::Image>();
    auto& ownImage = holder->AddComponent<Platform::Image>();
    // Unlike ToggleChildren, this reaches the node itself and deeper descendants, inactive ones
    // included.
    Util::ToggleComponents<Platform::Image>(*holder, false);
    EXPECT_FALSE(deepImage.enabled());
    EXPECT_FALSE(ownImage.enabled());
}

struct AwakeCase {
    ActivateOnAwake::Mode mode;
    bool active;
    // Expected own flags of R, A and A1 once the holder has been activated.
    bool root, a, a1;
};

class ActivateOnAwakeTest : public SceneHelperTest, public ::testing::WithParamInterface<AwakeCase> {};

// R (the tested component) has A with A1 (inactive), and B, which carries its own ActivateOnAwake and
// an inactive child B1 that nobody may touch.
TEST_P(ActivateOnAwakeTest, SetsFlagsAndLeavesNestedComponentsAlone) {
    const AwakeCase c = GetParam();
    Platform::Node& r = holder->AddChild("R");
    Platform::Node& a = r.AddChild("A");
    Platform::Node& a1 = a.AddChild("A1");
    a1.SetActive(false);
    Platform::Node& b = r.AddChild("B");
    Platform::Node& b1 = b.AddChild("B1");
    b1.SetActive(false);
    auto& nested = b.AddComponent<ActivateOnAwake>();
    nested.setMode(ActivateOnAwake::Mode::Self);
    auto& tested = r.AddComponent<ActivateOnAwake>();
    tested.setMode(c.mode);
    tested.setActive(c.active);

    // Activation wakes the components, and the flags are compared without a tick, so the work has
    // to be finished inside this call.
    holder->SetActive(true);
    EXPECT_EQ(r.activeSelf(), c.root);
    EXPECT_EQ(a.activeSelf(), c.a);
    EXPECT_EQ(a1.activeSelf(), c.a1);
    // B stays active even where R's other child is switched off, because a nested ActivateOnAwake
    // shields its subtree.
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(b1.activeSelf());
}

using M = ActivateOnAwake::Mode;
// Self with false turns off R and leaves A at true and A1 at its initial false. Children with
// false leaves R on and turns A off. Where children are activated, A1 turns on although it began
// inactive, so the change goes deeper than direct children.
INSTANTIATE_TEST_SUITE_P(Modes, ActivateOnAwakeTest,
                         ::testing::Values(AwakeCase{M::Both, true, true, true, true},
                                           AwakeCase{M::Both, false, false, false, false},
                                           AwakeCase{M::Self, false, false, true, false},
                                           AwakeCase{M::Children, true, true, true, true},
                                           AwakeCase{M::Children, false, true, false, false}));

TEST_F(SceneHelperTest, SpawnersSpawnWhenTheirModeSays) {
    // The returned reference is good only while the component exists. AtAwake's spawner is gone
    // after the first tick; the manual one has not spawned yet, so it can still be called at the
    // end.
    auto make = [this](const char* name, PrefabSpawner::Mode mode) -> PrefabSpawner& {
        auto& spawner = holder->AddChild(name).AddComponent<PrefabSpawner>();
        spawner.mode = mode;
        spawner.prefab = "Flag";
        spawner.delay = 0.5f;
        return spawner;
    };
    auto& atAwake = make("AtAwake", PrefabSpawner::Mode::Awake);
    // The instance takes this name instead of the prefab's, which is why it is later found as
    // "AtAwake/Named".
    atAwake.prefabName = "Named";
    make("AtStart", PrefabSpawner::Mode::Start);
    make("Delayed", PrefabSpawner::Mode::Delayed);
    auto& manual = make("Manual", PrefabSpawner::Mode::Manual);
    auto children = [this](const char* name) { return holder->Find(name)->childCount(); };

    holder->SetActive(true);
    EXPECT_EQ(children("AtAwake"), 1u);
    EXPECT_EQ(holder->Find("AtAwake/Named")->rect().position, (Platform::Vec2{0, 0}));
    // Awake mode spawns during activation; Start mode waits for the first tick.
    EXPECT_EQ(children("AtStart"), 0u);
    world.Tick();
    EXPECT_EQ(children("AtStart"), 1u);
    EXPECT_EQ(holder->Find("AtAwake")->GetComponent<PrefabSpawner>(), nullptr);
    // With the tick above this makes 28 without a spawn, and the next four make 32. The
    // half-second delay must run out between those, which leaves slack for rounding in the summed
    // frame times.
    world.Tick(27);
    EXPECT_EQ(children("Delayed"), 0u);
    world.Tick(4);
    EXPECT_EQ(children("Delayed"), 1u);
    EXPECT_EQ(children("Manual"), 0u);
    ASSERT_NE(manual.Spawn(), nullptr);
    EXPECT_EQ(children("Manual"), 1u);
}

// With replace set, the instance becomes a child of the spawner's parent at the spawner's
// position, and the spawner's node is destroyed by the end of the tick.
TEST_F(SceneHelperTest, AReplacingSpawnerTakesItsPlaceAndGoes) {
    Platform::Node& spot = holder->AddChild("Spot");
    spot.rect().position = {120, 80};
    auto& spawner = spot.AddComponent<PrefabSpawner>();
    spawner.prefab = "Marker";
    spawner.replace = true;
    spawner.disableOnSpawn = true;
    // A NodeRef turns false once its node is destroyed, whereas the plain reference to spot would
    // dangle after the tick.
    const Platform::NodeRef spotRef = spot.ref();
    holder->SetActive(true);
    // Without a prefabName the instance keeps the name of the layout's root, "MarkerRoot". The
    // list spawner in the next test names its instance "Marker" after the prefab.
    Platform::Node* instance = holder->Find("MarkerRoot");
    ASSERT_NE(instance, nullptr);
    EXPECT_FALSE(instance->activeSelf());
    EXPECT_EQ(instance->rect().position, (Platform::Vec2{120, 80}));
    world.Tick();
    EXPECT_FALSE(spotRef);
}

TEST_F(SceneHelperTest, AListSpawnerSpawnsEachTemplateOnceOrStaysWhenEmpty) {
    auto& empty = holder->AddChild("Empty").AddComponent<PrefabListSpawner>();
    auto& list = holder->AddChild("List").AddComponent<PrefabListSpawner>();
    list.prefabs = {"Marker", "Flag"};
    list.disableOnSpawn = true;
    holder->SetActive(true);
    world.Tick();
    // An empty list leaves the component in place; a filled one spawns in list order and then
    // removes its component.
    EXPECT_EQ(holder->Find("Empty")->GetComponent<PrefabListSpawner>(), &empty);
    Platform::Node* listNode = holder->Find("List");
    ASSERT_EQ(listNode->childCount(), 2u);
    EXPECT_EQ(listNode->child(0).name(), "Marker");
    EXPECT_EQ(listNode->child(1).name(), "Flag");
    EXPECT_FALSE(listNode->child(0).activeSelf());
    EXPECT_EQ(listNode->GetComponent<PrefabListSpawner>(), nullptr);
}

TEST_F(SceneHelperTest, LayoutComponentsDoTheirJobOnceAwake) {
    Platform::Node* authoring = world.engine.layouts().Instantiate("Prefabs/Authoring", *holder);
    holder->SetActive(true);
    world.Tick();
    EXPECT_EQ(authoring->Find("Guide"), nullptr);
    auto* button = authoring->Find("Plain")->GetComponent<Platform::Button>();
    EXPECT_EQ(button->hoverColor, button->normalColor);
    EXPECT_EQ(authoring->Find("Spawns")->childCount(), 2u);
    EXPECT_FALSE(authoring->Find("Shy")->activeSelf());
    // "Late" is missing after one tick and present after 32, so the delay written in the layout is
    // honoured.
    EXPECT_EQ(authoring->Find("Waits/Late"), nullptr);
    world.Tick(31);
    EXPECT_NE(authoring->Find("Waits/Late"), nullptr);
    EXPECT_EQ(world.engine.scene().layoutErrors(), std::vector<std::string>{});
}

TEST_F(SceneHelperTest, PointerListenersForwardTheFourPointerEvents) {
    auto& listeners = world.engine.scene().root().AddChild("Hot").AddComponent<PointerListeners>();
    std::string seen;
    auto d = listeners.onDown.Subscribe([&] { seen += "d"; });
    auto u = listeners.onUp.Subscribe([&] { seen += "u"; });
    auto e = listeners.onEnter.Subscribe([&] { seen += "e"; });
    auto x = listeners.onExit.Subscribe([&] { seen += "x"; });
    using T = Platform::PointerEventType;
    // Five events go in and four letters come out: Click adds nothing, giving "edux" in the order
    // sent.
    for (T type : {T::Enter, T::Down, T::Up, T::Click, T::Exit}) {
        if (listeners.HandlesPointer(type)) {
            listeners.OnPointer(type, {});
        }
    }
    EXPECT_EQ(seen, "edux");
}

} // namespace
