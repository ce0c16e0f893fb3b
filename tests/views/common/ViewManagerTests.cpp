/*
 * Covers the view manager's life cycle on fixture layouts: batch loading, error reports, lookup,
 * hiding and unloading. Loading is spread over frames, so tests start a batch and tick, or use
 * LoadBatch, which returns whether it completed. Order is checked through log lines, load events
 * with frame numbers, and the names FirstView records when it wakes.
 */
#include "TestViews.h"
#include "ViewWorld.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

const std::string FIXTURES = FT_FIXTURE_DIR "/views";

class ViewManagerTest : public ::testing::Test {
protected:
    ViewManagerTest() : world(FIXTURES) { RegisterTestViews(world.engine.components()); }

    // Picks out the three kinds of loading step from the log in the order written and drops other
    // lines, so unrelated messages cannot upset the comparison.
    std::vector<std::string> Progress() const {
        std::vector<std::string> lines;
        for (const auto& e : world.log) {
            for (const char* prefix : {"Loading ", "Instantiating ", "Activating "}) {
                if (e.text.rfind(prefix, 0) == 0) {
                    lines.push_back(e.text);
                }
            }
        }
        return lines;
    }

    ViewWorld world;
};

TEST_F(ViewManagerTest, LoadsABatchInOrderOneViewPerFrameAndLeavesEachHidden) {
    std::vector<std::pair<std::string, std::uint64_t>> loaded;
    auto sub = world.views->onViewLoaded.Subscribe([&](Platform::BaseView& view) {
        loaded.emplace_back(view.typeName(), world.engine.time().frameCount());
        // Checked inside the handler, so the view must already be hidden when the event is raised,
        // not just at the end of the batch.
        EXPECT_FALSE(view.visible());
    });
    int completions = 0;
    world.views->LoadViews([&] { ++completions; }, Platform::Canvas::FRONT, {"FirstView", "SecondView"});
    // LoadViews only starts the work; these ticks carry it out and leave spare frames in which a
    // second completion would show up.
    world.Tick(20);

    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Progress(), (std::vector<std::string>{"Loading FirstView", "Instantiating FirstView",
                                                    "Activating FirstView", "Loading SecondView",
                                                    "Instantiating SecondView", "Activating SecondView"}));
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].first, "FirstView");
    EXPECT_EQ(loaded[1].first, "SecondView");
    // A strictly later frame number proves that the two views were not loaded in the same frame.
    EXPECT_LT(loaded[0].second, loaded[1].second);

    auto* first = world.views->GetView<FirstView>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->node().parent(), &world.Layer(Platform::Canvas::FRONT));
    // SecondView was also in the batch but had not been loaded yet when FirstView woke.
    EXPECT_EQ(first->seenAtAwake, std::vector<std::string>{"FirstView"});
    const auto& rect = first->node().rect();
    EXPECT_EQ(rect.position, (Platform::Vec2{0, 0}));
    EXPECT_EQ(rect.scale.x, 1);
    EXPECT_EQ(rect.rotation, 0);
    EXPECT_EQ(rect.z, 3);
    EXPECT_EQ(world.views->GetAllViews().size(), 2u);
}

TEST_F(ViewManagerTest, AViewWakesWithTheViewsLoadedBeforeItAlreadyInTheMap) {
    ASSERT_TRUE(world.LoadBatch(Platform::Canvas::MID, {"SecondView", "FirstView"}));
    // With the order reversed, FirstView sees SecondView first and itself last.
    EXPECT_EQ(world.views->GetView<FirstView>()->seenAtAwake,
              (std::vector<std::string>{"SecondView", "FirstView"}));
}

TEST_F(ViewManagerTest, ReportsEveryProblemAndGoesOnWithTheRestOfTheBatch) {
    // Of six names two succeed. "Missing" and "BrokenView" give the same not-found error, the
    // second "FirstView" is refused as a duplicate, and "PlainView" has a layout without the
    // matching component. The batch still completes, so completion alone does not mean that the
    // views exist.
    ASSERT_TRUE(world.LoadBatch(Platform::Canvas::FRONT, {"FirstView", "Missing", "FirstView", "PlainView",
                                                          "BrokenView", "SecondView"}));
    const auto errors = world.Texts(Platform::LogLevel::Error);
    for (const char* expected :
         {"Unable to find view at Views/Missing", "FirstView is already already loaded!",
          "Unable to find view at Views/BrokenView"}) {
        EXPECT_NE(std::find(errors.begin(), errors.end(), expected), errors.end()) << expected;
    }
    EXPECT_TRUE(world.Logged("The view at Views/PlainView has no PlainView component on its root"));
    EXPECT_NE(world.views->GetView<SecondView>(), nullptr);
    EXPECT_EQ(world.views->GetAllViews().size(), 2u);
    // Counting the layer's children shows that the rejected views left no nodes behind.
    EXPECT_EQ(world.Layer(Platform::Canvas::FRONT).childCount(), 2u);
}

TEST_F(ViewManagerTest, AnUnknownLayerLoadsNothingAndNeverCompletes) {
    // The completion callback does not run for an unknown layer, so a caller waiting on it would
    // wait forever; the 10 limits the wait here.
    EXPECT_FALSE(world.LoadBatch("SideCanvas", {"FirstView"}, 10));
    EXPECT_TRUE(world.Logged("Canvas 'SideCanvas' not found!"));
    EXPECT_EQ(world.views->GetView<FirstView>(), nullptr);
}

TEST_F(ViewManagerTest, FindsAViewOnlyUnderItsExactClass) {
    EXPECT_EQ(world.views->GetView<FirstView>(), nullptr);
    ASSERT_TRUE(world.LoadBatch(Platform::Canvas::BACK, {"DerivedView"}));
    // DerivedView inherits from FirstView, yet asking for the base class finds nothing: lookup
    // does not follow inheritance.
    EXPECT_EQ(world.views->GetView<FirstView>(), nullptr);
    EXPECT_NE(world.views->GetView<DerivedView>(), nullptr);
    EXPECT_EQ(world.views->GetView("DerivedView"), world.views->GetView<DerivedView>());
}

TEST_F(ViewManagerTest, UnloadingRaisesTheEventAndDestroysAtTheEndOfTheFrame) {
    ASSERT_TRUE(world.LoadBatch(Platform::Canvas::FRONT, {"FirstView", "SecondView"}));
    std::vector<std::string> unloaded;
    auto sub = world.views->onViewUnloaded.Subscribe(
        [&](Platform::BaseView& view) { unloaded.push_back(view.typeName()); });
    // Taken before unloading, because the view can no longer be looked up afterwards.
    const Platform::NodeRef node = world.views->GetView<FirstView>()->node().ref();

    world.views->UnloadViews({"FirstView", "Unknown"});
    EXPECT_EQ(unloaded, (std::vector<std::string>{"FirstView"}));
    EXPECT_TRUE(world.Logged("Unknown is not loaded!"));
    EXPECT_EQ(world.views->GetView<FirstView>(), nullptr);
    // The view leaves the map at once, but its node lives until the frame ends, so code still
    // running in this frame can use it.
    EXPECT_TRUE(node);
    world.Tick();
    EXPECT_FALSE(node);

    // A view that was unloaded can be loaded again under the same name without being refused as a
    // duplicate.
    ASSERT_TRUE(world.LoadBatch(Platform::Canvas::FRONT, {"FirstView"}));
    EXPECT_NE(world.views->GetView<FirstView>(), nullptr);
}

TEST_F(ViewManagerTest, HidesEveryLoadedView) {
    ASSERT_TRUE(world.LoadBatch(Platform::Canvas::FRONT, {"FirstView", "SecondView"}));
    for (Platform::BaseView* view : world.views->GetAllViews()) {
        view->Show();
    }
    world.views->HideAllViews();
    // Hiding takes effect by the next tick, so visibility is not checked straight after the call.
    world.Tick();
    for (Platform::BaseView* view : world.views->GetAllViews()) {
        EXPECT_FALSE(view->visible());
    }
}

TEST_F(ViewManagerTest, TwoBatchesRunSideBySideOnTheirOwnLayers) {
    int done = 0;
    world.views->LoadViews([&] { ++done; }, Platform::Canvas::BACK, {"FirstView"});
    // Started before the first batch has had a single tick. Neither call cancels the other; both
    // callbacks run, and the views end up on the layer given in their own call.
    world.views->LoadViews([&] { ++done; }, Platform::Canvas::MID, {"SecondView", "DerivedView"});
    world.Tick(30);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(world.views->GetView<FirstView>()->node().parent(), &world.Layer(Platform::Canvas::BACK));
    EXPECT_EQ(world.views->GetView<DerivedView>()->node().parent(), &world.Layer(Platform::Canvas::MID));
}

} // namespace
