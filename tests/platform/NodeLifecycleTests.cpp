/*
 * Checks the order in which components receive their hooks as nodes are activated, disabled, moved
 * and destroyed. Recorder components write their name and the hook into one shared journal, and a
 * test compares that journal with the exact sequence expected, often clearing it first to leave
 * out the setup. Awake and OnEnable run inside the call that makes a node active, while Start and
 * the update hooks wait for a frame. The last tests turn to finding nodes by path and to placing
 * rectangles.
 */
#include "Recorder.h"
#include "TestEngine.h"

#include "platform/scene/Node.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

struct LifecycleTest : ::testing::Test {
    std::vector<std::string> journal; // outlives the engine, whose shutdown still writes to it
    TestEngine t;
};

TEST_F(LifecycleTest, ComponentOnActiveNodeRunsAwakeEnableThenStartAndUpdatesInFrameOrder) {
    Node& a = t.mid().AddChild("A");
    Node& b = a.AddChild("B");
    auto& ra = a.AddComponent<Recorder>(journal, "a");
    auto& rb = b.AddComponent<Recorder>(journal, "b");
    // Update and LateUpdate are written to the journal just when this flag is set, so tests that
    // leave it off see the other hooks alone.
    ra.recordFrames = rb.recordFrames = true;
    // These entries are there before any frame has run: AddComponent on an active node wakes the
    // component at once.
    EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"));
    journal.clear();
    t.Frame();
    // The frame goes in passes over the whole tree, parent before child: first the outstanding
    // Starts, then the Updates, then the LateUpdates. A component can thus rely on the others'
    // Start when its first Update runs.
    EXPECT_THAT(journal,
                ElementsAre("a:Start", "b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"));
    journal.clear();
    t.Frame();
    EXPECT_THAT(journal, ElementsAre("a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"));
}

TEST_F(LifecycleTest, AwakeWaitsUntilTheNodeIsFirstActiveInTheHierarchy) {
    Node& parent = t.mid().AddChild("Parent");
    parent.SetActive(false);
    Node& child = parent.AddChild("Child");
    child.AddComponent<Recorder>(journal, "c");
    EXPECT_THAT(journal, IsEmpty());
    // The child's own switch is on throughout; it is the parent that keeps it inactive in the
    // hierarchy and holds back Awake.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("c:Awake", "c:OnEnable"));
    journal.clear();
    parent.SetActive(false);
    parent.SetActive(true);
    // Awake is missing from the second activation because it runs once in a component's life;
    // OnEnable runs at each return.
    EXPECT_THAT(journal, ElementsAre("c:OnDisable", "c:OnEnable"));
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryAncestorAndOnlyChangesFireHooks) {
    Node& a = t.mid().AddChild("A");
    Node& b = a.AddChild("B");
    Node& c = b.AddChild("C");
    c.AddComponent<Recorder>(journal, "c");
    journal.clear();
    c.SetActive(false);
    a.SetActive(false); // c already inactive: no second OnDisable
    c.SetActive(true);  // still hidden by a
    EXPECT_FALSE(c.activeInHierarchy());
    a.SetActive(true);
    EXPECT_TRUE(c.activeInHierarchy());
    // Of the four switches two change what c really is: turning c off, and turning a back on once
    // c's own switch is on again.
    EXPECT_THAT(journal, ElementsAre("c:OnDisable", "c:OnEnable"));
}

TEST_F(LifecycleTest, DisablingAComponentSkipsItsUpdatesAndStartWaitsForEnable) {
    Node& n = t.mid().AddChild("N");
    auto& r = n.AddComponent<Recorder>(journal, "r");
    r.recordFrames = true;
    // Awake and OnEnable have already run here, but no frame has, so Start is still owed and comes
    // after the next enable.
    r.setEnabled(false);
    t.Frame();
    EXPECT_THAT(journal, ElementsAre("r:Awake", "r:OnEnable", "r:OnDisable"));
    journal.clear();
    r.setEnabled(true);
    t.Frame();
    EXPECT_THAT(journal, ElementsAre("r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    Node& n = t.mid().AddChild("Doomed");
    n.AddChild("Kid").AddComponent<Recorder>(journal, "kid");
    n.AddComponent<Recorder>(journal, "n");
    journal.clear();
    NodeRef ref = n.ref();
    n.Destroy();
    EXPECT_TRUE(n.destroyPending());
    // Until the frame ends the doomed node can be found and its hooks have not fired, so code
    // holding it in the same frame may go on using it.
    EXPECT_NE(t.scene().Find("MidCanvas/Doomed"), nullptr);
    EXPECT_THAT(journal, IsEmpty());
    t.Frame();
    EXPECT_EQ(t.scene().Find("MidCanvas/Doomed"), nullptr);
    EXPECT_FALSE(ref);
    // The node still gets its Start in its last frame. Then the whole subtree is disabled before
    // the first OnDestroy, parent first each time, although the child's component was added
    // earlier.
    EXPECT_THAT(journal, ElementsAre("n:Start", "kid:Start", "n:OnDisable", "kid:OnDisable", "n:OnDestroy",
                                     "kid:OnDestroy"));
}

TEST_F(LifecycleTest, DestroyImmediateLeavesTheTreeAtOnceAndNeverAwokenComponentsGetNoOnDestroy) {
    Node& hidden = t.mid().AddChild("Hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>(journal, "h");
    Node& shown = t.mid().AddChild("Shown");
    shown.AddComponent<Recorder>(journal, "s");
    journal.clear();
    // This node was inactive from the start, so its component never awoke; with no Awake there is
    // no OnDestroy to match it.
    hidden.DestroyImmediate();
    shown.DestroyImmediate();
    EXPECT_EQ(t.mid().childCount(), 0u);
    EXPECT_THAT(journal, ElementsAre("s:OnDisable", "s:OnDestroy"));
    // One more frame has to run cleanly over the tree that lost both nodes outside the usual
    // end-of-frame removal.
    t.Frame();
}

TEST_F(LifecycleTest, ComponentDestroyedDuringUpdateOfAnotherIsNotUpdatedAgain) {
    // Destroys its victim in the middle of the update pass and then clears the pointer, so later
    // updates don't touch a node that is gone.
    struct Killer : Component {
        Node* victim = nullptr;
        void Update() override {
            if (victim != nullptr) {
                victim->DestroyImmediate();
                victim = nullptr;
            }
        }
    };
    Node& killer = t.mid().AddChild("Killer");
    Node& victim = t.mid().AddChild("Victim");
    auto& r = victim.AddComponent<Recorder>(journal, "v");
    r.recordFrames = true;
    killer.AddComponent<Killer>().victim = &victim;
    journal.clear();
    t.Frame();
    // Both Starts come before the first Update. The killer is the earlier sibling, so the victim
    // is gone before its turn and no Update is recorded, although recordFrames is set.
    EXPECT_THAT(journal, ElementsAre("v:Start", "v:OnDisable", "v:OnDestroy"));
}

TEST_F(LifecycleTest, ANodeDestroyingItselfInAwakeLeavesItsSiblingsToWakeUp) {
    struct SelfDestruct : Component {
        void Awake() override { node().DestroyImmediate(); }
    };
    Node& parent = t.mid().AddChild("Parent");
    parent.SetActive(false);
    parent.AddChild("Marker").AddComponent<SelfDestruct>();
    parent.AddChild("Next").AddComponent<Recorder>(journal, "next");
    // Activating the parent goes through its children, and the first one removes itself on the
    // way. The walk must cope with the shorter list and still wake the node that moved up.
    parent.SetActive(true);
    EXPECT_EQ(parent.childCount(), 1u);
    EXPECT_THAT(journal, ElementsAre("next:Awake", "next:OnEnable"));
}

TEST_F(LifecycleTest, FindByPathNameAndParentSteps) {
    Node& a = t.mid().AddChild("A");
    Node& b = a.AddChild("B");
    Node& c = b.AddChild("C");
    c.SetActive(false);
    EXPECT_EQ(t.scene().Find("MidCanvas/A/B/C"), &c);
    // Two dots step up to the parent, so from C the path leads over B to A.
    EXPECT_EQ(c.Find("../.."), &a);
    EXPECT_EQ(a.Find("B/Missing"), nullptr);
    // The search by name goes below the direct children and takes in inactive nodes: C is two
    // levels further down and switched off.
    EXPECT_EQ(t.mid().FindByName("C"), &c);
    EXPECT_EQ(c.path(), "MidCanvas/A/B/C");
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveNodeDisables) {
    Node& off = t.mid().AddChild("Off");
    off.SetActive(false);
    Node& n = t.mid().AddChild("N");
    n.AddComponent<Recorder>(journal, "n");
    journal.clear();
    n.SetParent(off);
    EXPECT_EQ(n.parent(), &off);
    // The node's own switch stays on; it is disabled because its new parent is off, and nothing is
    // destroyed or woken anew.
    EXPECT_THAT(journal, ElementsAre("n:OnDisable"));
}

TEST_F(LifecycleTest, RectTransformPlacesChildrenInReferencePixelsScaledToTheOutput) {
    // Half the 1920x1080 reference each way, so reference pixels shrink by 0.5 on output.
    t.window.Resize({960, 540});
    t.Frame();
    Node& panel = t.mid().AddChild("Panel");
    panel.rect().anchorMin = panel.rect().anchorMax = {0, 0};
    panel.rect().pivot = {0, 0};
    panel.rect().position = {100, 200};
    panel.rect().size = {400, 300};
    Node& inner = panel.AddChild("Inner");
    inner.rect().Stretch();
    EXPECT_EQ(inner.resolvedSize(), (Vec2{400, 300}));
    const Vec2 center = inner.worldCenter();
    // The panel's corner is at 100, 200 and half its size is 200, 150, so the centre lies at 300,
    // 350 in reference pixels and 150, 175 on the output.
    EXPECT_FLOAT_EQ(center.x, (100 + 200) * 0.5f);
    EXPECT_FLOAT_EQ(center.y, (200 + 150) * 0.5f);
}

} // namespace
