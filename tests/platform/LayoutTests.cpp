/*
 * Instantiates layout XML under a test engine's mid canvas and checks both the node tree that
 * results and the errors reported on the way. The XML comes from layout files through Load, from
 * strings through Build, or from a file written to a temporary folder. Errors are read from two
 * places, the scene's own list and the log, depending on which one a test is about. Tests of
 * background loading, drawing and sprite release also run frames, since their results show only
 * after the engine has stepped.
 */
#include "CounterView.h"
#include "TestEngine.h"
#include "platform_sdl/TempFolder.h"

#include "platform/render/Renderer.h"
#include "platform/resource/ComponentRegistry.h"
#include "platform/resource/LayoutLoader.h"
#include "platform/resource/Resources.h"
#include "platform/resource/XmlDepth.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Platform;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Members are built in this order and destroyed in reverse, so the subscription goes before the
// vector its callback writes to. Errors logged while the engine itself is being built come too
// early to be collected.
struct LayoutTest : ::testing::Test {
    TestEngine t;
    std::vector<std::string> logged;
    Subscription log = Log::onMessage().Subscribe([this](LogLevel level, const std::string& message) {
        if (level == LogLevel::Error) {
            logged.push_back(message);
        }
    });

    // The component has to be registered before a layout naming it is loaded: a tag the registry
    // does not know is reported as an unknown component, as <Gizmo> is in Views/FaultyFields.
    LayoutTest() { t.engine.components().Register<CounterView>(); }
    Node* Load(const std::string& path, InstantiateOptions options = {}) {
        return t.engine.layouts().Instantiate(path, t.mid(), options);
    }
    // The scene's list grows over a test and is not cleared by the next load, so a test that loads
    // twice must count the errors of both.
    const std::vector<std::string>& errors() { return t.scene().layoutErrors(); }
};

TEST_F(LayoutTest, BuildsNestedTemplatesWithOverridesAndBindsOnceTheTreeIsComplete) {
    Node* view = Load("Views/CounterView");
    ASSERT_NE(view, nullptr);
    EXPECT_THAT(errors(), IsEmpty());
    EXPECT_EQ(view->path(), "MidCanvas/CounterView");
    EXPECT_EQ(view->sourceFile(), "Views/CounterView.xml");

    // Three files contribute to this one node: the button's template, the panel that places an
    // instance of it, and the view that overrides the panel. Its source file stays that of its own
    // template, while its rect mixes values from the outer two.
    Node* ok = view->Find("Panel/Ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->sourceFile(), "Prefabs/LabelButton.xml");
    EXPECT_EQ(view->Find("Panel")->sourceFile(), "Prefabs/CounterPanel.xml");
    EXPECT_EQ(ok->rect().size, (Vec2{300, 64}));      // the view's override
    EXPECT_EQ(ok->rect().anchorMin, (Vec2{0.5f, 1})); // the panel's instance attributes
    EXPECT_EQ(ok->Find("Label")->GetComponent<Text>()->text(), "Count");
    EXPECT_EQ(ok->Find("Label")->GetComponent<Text>()->font(), "Lato-Bold");
    EXPECT_EQ(ok->GetComponent<Image>()->color(), (Color{0x3D / 255.0f, 0x6F / 255.0f, 0xA8 / 255.0f, 1}));
    EXPECT_FALSE(view->Find("Cover")->activeSelf());

    // The button pointer is filled in by binding, which needs the nested templates to be in place
    // already. The press then proves that the bound button and the Count text belong to this same
    // tree.
    auto* counter = view->GetComponent<CounterView>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->typeName(), "CounterView");
    EXPECT_EQ(counter->button, ok->GetComponent<Button>());
    ok->GetComponent<Button>()->Press();
    EXPECT_EQ(view->Find("Panel/Count")->GetComponent<Text>()->text(), "1");
}

TEST_F(LayoutTest, EachInstanceIsIndependentAndAnInactiveInstanceWaitsToAwake) {
    Node* first = Load("Views/CounterView");
    Node* second = Load("Views/CounterView", {.active = false});
    ASSERT_NE(second, nullptr);
    // A null button is how the test sees that binding has not run. Activating the node runs it
    // within SetActive, with no frame needed in between.
    EXPECT_EQ(second->GetComponent<CounterView>()->button, nullptr); // no Awake yet
    second->SetActive(true);
    EXPECT_NE(second->GetComponent<CounterView>()->button, nullptr);
    // Both instances come from the same layout, so a count shared between them would show up here
    // as 1.
    first->GetComponent<CounterView>()->button->Press();
    EXPECT_EQ(second->GetComponent<CounterView>()->clicks, 0);
}

TEST_F(LayoutTest, AMissingChildFailsTheLoadWithAnErrorNamingTheFileAndThePath) {
    // A failed bind during the load takes the whole instance back: the caller gets null and the
    // canvas is left with no child.
    EXPECT_EQ(Load("Views/BrokenView"), nullptr);
    const std::string expected = "Layout Views/BrokenView.xml: missing child 'Panel/Ok' under "
                                 "'MidCanvas/BrokenView' for CounterView";
    EXPECT_THAT(errors(), Contains(expected));
    // Compared as a whole list, so the failure must be recorded exactly once, while the layout
    // errors need only contain it.
    EXPECT_EQ(t.scene().bindFailures(), std::vector<std::string>{expected});
    EXPECT_EQ(t.mid().childCount(), 0u);
}

TEST_F(LayoutTest, AnInactiveInstanceFailsWhenItFirstWakesAndItsComponentStaysOff) {
    // An inactive instance binds nothing yet, so the same broken layout loads and returns a node.
    // The missing child comes to light at SetActive, too late to return null, and the component is
    // switched off instead.
    Node* view = Load("Views/BrokenView", {.active = false});
    ASSERT_NE(view, nullptr);
    view->SetActive(true);
    auto* counter = view->GetComponent<CounterView>();
    EXPECT_EQ(t.scene().bindFailures().size(), 1u);
    EXPECT_FALSE(counter->isActiveAndEnabled());
    // Enabling by hand must not revive a component whose bind failed, as it would run without its
    // button.
    counter->setEnabled(true);
    EXPECT_FALSE(counter->isActiveAndEnabled());
}

TEST_F(LayoutTest, BadFieldsUnknownOrRepeatedComponentsAndMissingTemplatesAreReportedAndTheRestLoads) {
    // One file holds all these faults, so finding each message shows that the loader carries on
    // after every one of them.
    Node* view = Load("Views/FaultyFields");
    ASSERT_NE(view, nullptr);
    const std::string prefix = "Layout Views/FaultyFields.xml: node 'FaultyFields'";
    EXPECT_THAT(errors(), Contains(prefix + ": unknown field 'colour'"));
    EXPECT_THAT(errors(), Contains(HasSubstr("anchor: unknown anchor 'middle'")));
    EXPECT_THAT(
        errors(),
        Contains(HasSubstr("<Image> color: expected #RRGGBB, #RRGGBBAA or a palette colour, found 'blue'")));
    EXPECT_THAT(errors(), Contains(HasSubstr("fillAmount: expected a number, found 'lots'")));
    EXPECT_THAT(errors(), Contains(prefix + ": unknown component <Gizmo>"));
    EXPECT_THAT(errors(), Contains(prefix + ": a second <Image>; a node has one component of each kind"));
    EXPECT_THAT(errors(), Contains(prefix + ": missing template Nowhere"));
    // The image survives both its unreadable colour and the refused second <Image>: a bad field
    // costs only that field.
    EXPECT_NE(view->GetComponent<Image>(), nullptr);
}

TEST_F(LayoutTest, ATemplateThatIncludesItselfStops) {
    Node* loop = t.engine.layouts().Instantiate("Prefabs/Loop", t.mid());
    // The outer instance is still returned; only the inclusion that would recurse without end is
    // left out.
    ASSERT_NE(loop, nullptr);
    EXPECT_THAT(errors(), Contains(HasSubstr("template Loop includes itself")));
}

TEST_F(LayoutTest, MissingAndMalformedFilesGiveNoInstanceAndANamedError) {
    EXPECT_EQ(Load("Views/NoSuchView"), nullptr);
    EXPECT_EQ(Load("Views/Malformed"), nullptr);
    // A file that is not there is reported by Resources, and one that does not parse by the loader
    // with the line of the fault. Both are looked for in the log here, not in the scene's list.
    EXPECT_THAT(logged, Contains("Resources: no layout at Views/NoSuchView.xml"));
    EXPECT_THAT(logged, Contains(HasSubstr("Layout Views/Malformed.xml: line 3:")));
    EXPECT_EQ(t.mid().childCount(), 0u);
}

TEST_F(LayoutTest, BackgroundLoadingReportsProgressAndUnusedResourcesAreReleased) {
    Resources& resources = t.engine.resources();
    // With one item a frame, three paths take three frames: progress goes from 0 to 1/3 after the
    // first and is complete after two more. The missing layout uses up its turn like the others
    // and ends in failed(), so it cannot keep the request from finishing.
    resources.setItemsPerFrame(1);
    auto request = resources.LoadAsync({"Views/CounterView", "Prefabs/LabelButton", "Views/Missing"});
    EXPECT_FLOAT_EQ(request->progress(), 0);
    t.Frame();
    EXPECT_NEAR(request->progress(), 1 / 3.0f, 1e-5);
    EXPECT_TRUE(resources.IsLoaded("Views/CounterView"));
    t.Frames(2);
    EXPECT_TRUE(request->done());
    EXPECT_EQ(request->failed(), std::vector<std::string>{"Views/Missing"});

    // Holding this layout is what tells the two apart: ReleaseUnused keeps what somebody still
    // holds and drops the view, which nobody does.
    auto held = resources.Layout("Prefabs/LabelButton");
    resources.ReleaseUnused();
    EXPECT_FALSE(resources.IsLoaded("Views/CounterView"));
    EXPECT_TRUE(resources.IsLoaded("Prefabs/LabelButton"));
}

// The path is only a label that error messages quote; the content comes from the string. The asset
// is a local and is gone when this returns, so callers work with the node alone.
Node* Build(TestEngine& t, const std::string& xml) {
    LayoutAsset asset;
    asset.path = "Views/Test.xml";
    asset.document.load_string(xml.c_str());
    return t.engine.layouts().Instantiate(asset, t.mid());
}

// Gives a single chain, not siblings: Nested(2) is one node n holding another node n.
std::string Nested(int levels) {
    std::string xml;
    for (int i = 0; i < levels; ++i) {
        xml += "<Node name=\"n\">";
    }
    for (int i = 0; i < levels; ++i) {
        xml += "</Node>";
    }
    return xml;
}

// Values that are infinite, not numbers or beyond a million would reach the renderer as sizes that
// no int can hold; they are refused where they are read, and the node keeps its earlier value.
TEST_F(LayoutTest, NumbersBeyondAMillionOrNotFiniteAreRefusedAndTheEarlierValueKept) {
    // Each value fails in its own way: 1e7 is finite but ten times the limit, -1e300 is beyond a
    // float though a double holds it, and 1e999 overflows even a double. The valid size shows that
    // good attributes beside bad ones are still applied.
    Node* node =
        Build(t, R"(<Node name="N" size="200 100" position="inf 0" scale="1e7" rotation="nan" z="-1e300">
                               <Image fillAmount="1e999"/></Node>)");
    ASSERT_NE(node, nullptr);
    const std::string prefix = "Layout Views/Test.xml: node 'N' <Node> ";
    EXPECT_THAT(errors(),
                Contains(prefix + "position: expected 'x y', each a number from -1000000 to 1000000, "
                                  "found 'inf 0'"));
    EXPECT_THAT(errors(), Contains(prefix + "scale: expected 'x y', each a number from -1000000 to 1000000, "
                                            "found '1e7'"));
    EXPECT_THAT(errors(), Contains(prefix + "rotation: expected a number, found 'nan'"));
    EXPECT_THAT(errors(), Contains(prefix + "z: expected a number from -1000000 to 1000000, found '-1e300'"));
    EXPECT_THAT(errors(),
                Contains(HasSubstr("<Image> fillAmount: expected a number from -1000000 to 1000000")));
    // A pair is refused as a whole: the 0 in 'inf 0' is not taken by itself, and position stays at
    // its default.
    EXPECT_EQ(node->rect().position, (Vec2{0, 0}));
    EXPECT_EQ(node->rect().size, (Vec2{200, 100}));
    EXPECT_EQ(node->rect().rotation, 0);
    t.Frames(2);
}

// Scales multiply down the tree; a sprite's pixel size stays a whole number however large they get.
TEST_F(LayoutTest, ScalesMultipliedDownATreeStillDrawSprites) {
    // Each number sits exactly on the limit and is accepted, but the product is not limited: after
    // seven levels the scale is 10^42, more than a float can hold. The image hangs on the
    // innermost node, where all 30 factors meet.
    std::string xml;
    for (int i = 0; i < 30; ++i) {
        xml += R"(<Node name="n" size="1000000 1000000" scale="1000000">)";
    }
    xml += R"(<Image sprite="art/none.svg"/>)";
    for (int i = 0; i < 30; ++i) {
        xml += "</Node>";
    }
    ASSERT_NE(Build(t, xml), nullptr);
    EXPECT_THAT(errors(), IsEmpty());
    // Nothing is asserted about the picture; the test is that drawing gets through these frames.
    t.Frames(2);
}

// A hidden view keeps its nodes but not its pictures: a sprite nothing draws any more is let go, and
// drawn again when its node shows again.
TEST_F(LayoutTest, AHiddenImageLetsGoOfItsSpriteUntilItShowsAgain) {
    Node* node = Build(t, R"(<Node name="N" size="64 32"><Image sprite="art/none.svg"/></Node>)");
    ASSERT_NE(node, nullptr);
    t.Frames(1);
    Resources& resources = t.engine.resources();
    // Asks for the sprite at the size the image draws it and keeps only a weak pointer, which does
    // not hold the texture itself. It therefore stays valid only while another owner exists.
    const auto spriteNow = [&] {
        return std::weak_ptr<Texture>(
            resources.Sprite("art/none.svg", Image::SpritePixels(64), Image::SpritePixels(32), ""));
    };
    const std::weak_ptr<Texture> shown = spriteNow();
    EXPECT_FALSE(shown.expired()) << "the shown image holds its sprite";

    node->SetActive(false);
    t.Frames(1);
    // The earlier pointer is checked instead of asking again, since a new request could bring the
    // sprite back and hide its release.
    EXPECT_TRUE(shown.expired());

    node->SetActive(true);
    t.Frames(1);
    // An expired weak pointer never becomes valid again, so the sprite has to be looked up anew.
    const std::weak_ptr<Texture> again = spriteNow();
    EXPECT_FALSE(again.expired());
}

TEST_F(LayoutTest, ATreeDeeperOrLargerThanTheLimitsIsCutOnceWithTheNodeNamed) {
    // Build skips the nesting check made on files, which stops at 64 levels, so these 148 levels
    // reach the loader's own limit of 128.
    Node* deep = Build(t, Nested(LayoutLoader::MAX_DEPTH + 20));
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_THAT(errors(), Contains(HasSubstr("Layout Views/Test.xml: node 'n/n/n/")));
    EXPECT_THAT(errors(), Contains(HasSubstr("': the tree is cut here, at 128 levels")));
    int depth = 0;
    // The root is level 1 and each step goes one level down, so 128 levels are 127 steps.
    for (Node* node = deep; node->childCount() > 0; node = &node->child(0)) {
        ++depth;
    }
    EXPECT_EQ(depth, LayoutLoader::MAX_DEPTH - 1);

    std::string wide = "<Node name=\"Wide\">";
    for (int i = 0; i < LayoutLoader::MAX_NODES + 50; ++i) {
        wide += "<Node name=\"c\"/>";
    }
    Node* large = Build(t, wide + "</Node>");
    ASSERT_NE(large, nullptr);
    // The root counts towards the limit too: of 20050 children, 19999 fit beside it. The 51 left
    // out add one error between them, which makes two with the deep tree's.
    EXPECT_EQ(large->childCount(), static_cast<std::size_t>(LayoutLoader::MAX_NODES - 1));
    EXPECT_EQ(errors().size(), 2u);
    EXPECT_THAT(errors(),
                Contains("Layout Views/Test.xml: node 'Wide/c': the tree is cut here, at 20000 nodes"));
}

TEST(LayoutFiles, AFileNestingDeeperThanTheXmlLimitIsRefusedWithItsLine) {
    // Declared before the engine that reads from it, so the folder is destroyed after the engine.
    TempFolder folder;
    std::filesystem::create_directories(folder.path() / "Views");
    // The outer node adds one level to the 64 nested ones, just enough to pass the limit. All of
    // those stand on the second line, hence the line in the message. The stream is a temporary
    // that closes at the end of the statement, so the file is complete before it is loaded.
    std::ofstream(folder.path() / "Views" / "Deep.xml") << "<Node name=\"Deep\">\n"
                                                        << Nested(XmlDepth::MAX_DEPTH) << "</Node>";
    TestEngine t(folder.path().string());
    std::vector<std::string> logged;
    Subscription log =
        Log::onMessage().Subscribe([&](LogLevel, const std::string& m) { logged.push_back(m); });
    EXPECT_EQ(t.engine.layouts().Instantiate("Views/Deep", t.mid()), nullptr);
    EXPECT_THAT(logged, Contains("Layout Views/Deep.xml: line 2: elements nest deeper than 64 levels"));
}

} // namespace
