/*
 * Puts one screen after another into a fixed state and compares what the pointer can press with
 * what the keyboard can focus. A row of CASES holds a factory that returns a Stage, a world whose
 * view is already up; the fixture calls it, adds the focus ring and runs the one parameterised
 * test on it. The test gathers the clickable nodes from the scene tree, then walks the screen with
 * Tab, Shift-Tab and the arrows. Nodes are compared by their path, so renaming one in a layout can
 * affect the exceptions and Escape targets listed in the table. Escape is pressed last because it
 * closes the screen under test.
 */
#include "views/hud/HudWorld.h"
#include "views/menu/MenuWorld.h"
#include "views/tasks/DepartmentDesk.h"
#include "views/tasks/ScreenWorld.h"
#include "views/tasks/WhiteHouseDesk.h"

#include "flow/AideTextMessage.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiTree.h"
#include "views/common/GenericMessageView.h"
#include "views/end/CertificateView.h"
#include "views/end/EndScreenView.h"
#include "views/end/IntermissionView.h"
#include "views/hud/CurrentTaskControl.h"
#include "views/hud/HudView.h"
#include "views/map/HelpView.h"
#include "views/menu/AvatarSelectionView.h"
#include "views/menu/CreditsView.h"
#include "views/menu/DisconnectionView.h"
#include "views/menu/LoginView.h"
#include "views/menu/TitleMenuView.h"
#include "views/tasks/AgendaSelectionView.h"
#include "views/tasks/AideView.h"
#include "views/tasks/SpeechView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

// Every view in a state a player meets it, walked with Tab, Shift-Tab and the arrows through the real
// input of the harness: each control a click at its centre would press is focused on the way, with
// the ring around it, and Escape leaves the screens that have a way back.
namespace {

using Platform::Key;

// A world with a view shown in it.
class Stage {
public:
    // Stages are owned through unique_ptr<Stage>, so without a virtual destructor the world inside
    // a derived stage would not be destroyed properly.
    virtual ~Stage() = default;
    virtual ViewWorld& world() = 0;
    // Goes through the stage's own world and not straight to the ViewWorld, because some need more
    // than the view advanced: MapStage runs the game controller along with it.
    virtual void Tick(int frames) = 0;
};

// Fits a world that can be built without arguments and has a `world` member and a Tick that takes
// frames.
template <typename World>
class StageOf : public Stage {
public:
    ViewWorld& world() override { return w.world; }
    void Tick(int frames) override { w.Tick(frames); }
    // Public so that a factory can set the world up through the concrete stage before handing it
    // over as a plain Stage.
    World w;
};

// Separate from StageOf because its world has to be told at construction which views to load.
class ScreenStage : public Stage {
public:
    explicit ScreenStage(std::vector<std::string> views) : w(std::move(views)) {}
    ViewWorld& world() override { return w.world; }
    void Tick(int frames) override { w.Tick(frames); }
    ScreenWorld w;
};

// The desk wraps a world of its own, so the ViewWorld lies one level deeper and ticks go to the
// wrapped world.
class DeskStage : public Stage {
public:
    ViewWorld& world() override { return w.world.world; }
    void Tick(int frames) override { w.world.Tick(frames); }
    DepartmentDesk w;
};

class MapStage : public Stage {
public:
    ViewWorld& world() override { return w.map.world; }
    // Play takes seconds, so frames are converted at 60 a second: 90 frames become 1.5 s.
    void Tick(int frames) override { w.Play(static_cast<float>(frames) / 60.0f); }
    HudWorld w;
};

// Holds a factory and not a finished stage, because the table is filled during static
// initialisation while a world should be built when its own test runs.
struct Case {
    std::string name;
    std::function<std::unique_ptr<Stage>()> stage;
    // Pointer targets that are not controls, each with why the keyboard does without it.
    std::vector<std::string> pointerOnly = {};
    // What Escape closes, by path; empty where the screen has no way back.
    std::string escapeCloses = {};
};

// GoogleTest uses this to print a case by its name in its messages. It has to stay in the
// namespace of Case to be found.
std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

// Components are tried in order, and inactive ones or those that take no pointer events are passed
// over. A Selectable that is not interactable settles the answer as false at once, so a disabled
// button does not count through another handler that comes after it.
bool HandlesPress(const Platform::Node& node) {
    for (std::size_t i = 0; i < node.componentCount(); ++i) {
        const Platform::Component& c = node.component(i);
        const auto* handler = dynamic_cast<const Platform::PointerHandler*>(&c);
        if (handler == nullptr || !c.isActiveAndEnabled()) {
            continue;
        }
        if (const auto* control = dynamic_cast<const Platform::Selectable*>(&c)) {
            if (!control->IsInteractable()) {
                return false;
            }
        }
        // Down counts as well as Click, so a node that reacts to being held is found too.
        if (handler->HandlesPointer(Platform::PointerEventType::Click) ||
            handler->HandlesPointer(Platform::PointerEventType::Down)) {
            return true;
        }
    }
    return false;
}

// The node whose press a click at that point reaches, as the input routes it.
const Platform::Node* PressedAt(const Platform::UiInput& input, Platform::Vec2 point) {
    // Climbs from the node that was hit to the nearest one that handles a press, so a hit on the
    // label inside a button counts for the button. The result is null when no node up to the root
    // handles it.
    for (const Platform::Node* n = input.Raycast(point); n != nullptr; n = n->parent()) {
        if (HandlesPress(*n)) {
            return n;
        }
    }
    return nullptr;
}

// Goes through the tree depth first and leaves out the whole subtree of an inactive or destroyed
// node. A node is added when a click at the centre of its screen bounds ends up at that same node:
// bounds at (100, 200) of 40 by 20 are tested at (120, 210). A control covered at its centre by
// something else is therefore not demanded of the keyboard.
void CollectClickable(const Platform::Node& node, const Platform::UiInput& input,
                      std::set<std::string>& found) {
    if (!node.activeSelf() || node.destroyed()) {
        return;
    }
    if (HandlesPress(node)) {
        const Platform::Rect r = Platform::UiTree::ScreenBounds(node);
        if (PressedAt(input, {r.x + r.width / 2, r.y + r.height / 2}) == &node) {
            found.insert(node.path());
        }
    }
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        CollectClickable(node.child(i), input, found);
    }
}

// The comparison includes the edges, so a ring of exactly the control's size passes. On one axis,
// 0 to 100 contains 10 to 100 but not 10 to 101.
bool Around(const Platform::Rect& outer, const Platform::Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
           outer.y + outer.height >= inner.y + inner.height;
}

class KeyboardReach : public ::testing::TestWithParam<Case> {
protected:
    // The view is already in its state when the ring is added under the scene root, and one frame
    // runs before the first key. A fatal failure here keeps the test body from running on a
    // missing stage.
    void SetUp() override {
        stage = GetParam().stage();
        ASSERT_NE(stage, nullptr);
        Platform::Engine& engine = stage->world().engine;
        ASSERT_NE(engine.layouts().Instantiate("Prefabs/FocusRing", engine.scene().root()), nullptr);
        stage->Tick(1);
    }
    Platform::UiInput& input() { return stage->world().engine.input(); }
    void Press(Key key, bool shift = false) { stage->world().harness.PressKey(key, {shift, false, false}); }
    // An empty string stands for no focus; Cycle ends on it and ArrowReach skips it.
    std::string Focused() {
        Platform::Focusable* f = input().focused();
        return f != nullptr ? Platform::FocusNavigation::NodeOf(*f).path() : "";
    }
    // Presses Tab until the focus comes back to where it started, checking the ring at each stop.
    std::vector<std::string> Cycle(bool backwards) {
        // Upper limit on the stops of a screen, so that a focus order which does not lead back to
        // its first stop ends the loop too.
        constexpr int MOST = 80;
        std::vector<std::string> visited;
        for (int i = 0; i < MOST; ++i) {
            Press(Key::Tab, backwards);
            const std::string now = Focused();
            // Compares with the first stop alone. A, B, C, A ends the walk with A, B, C, whereas
            // A, B, C, B, C and so on runs up to the limit, and its repeats are caught later when
            // the test compares sizes.
            if (now.empty() || (!visited.empty() && now == visited.front())) {
                break;
            }
            visited.push_back(now);
            const Platform::Node* ring = stage->world().harness.Find("FocusCanvas/Ring");
            // Not fatal, so the walk carries on and reports other stops as well; that is why the
            // ring is tested for null again below.
            EXPECT_TRUE(ring != nullptr && ring->activeInHierarchy()) << "no ring around " << now;
            if (ring != nullptr) {
                const Platform::Rect focused =
                    Platform::UiTree::ScreenBounds(*stage->world().harness.Find(now));
                EXPECT_TRUE(Around(Platform::UiTree::ScreenBounds(*ring), focused))
                    << "the ring is not around " << now;
            }
        }
        return visited;
    }

    // Every control the arrows lead to from the first, one step at a time.
    std::set<std::string> ArrowReach(const std::vector<std::string>& controls) {
        // A graph search: `reached` holds what has been seen and `next` the controls whose four
        // arrows are still to be tried. A control enters `next` just when its insertion into
        // `reached` is new, so the search ends even though arrows lead back and forth. The list
        // passed in must not be empty, which the test asserts beforehand.
        std::set<std::string> reached{controls.front()};
        std::vector<std::string> next{controls.front()};
        while (!next.empty()) {
            const std::string from = next.back();
            next.pop_back();
            for (const Key arrow : {Key::Left, Key::Right, Key::Up, Key::Down}) {
                // The previous arrow may have moved the focus, so it is put back before the next
                // one. Otherwise Right would be tried from wherever Left had led.
                FocusOn(from);
                Press(arrow);
                const std::string to = Focused();
                if (!to.empty() && reached.insert(to).second) {
                    next.push_back(to);
                }
            }
        }
        return reached;
    }
    // Sets the focus directly instead of with keys, so that a search can go on from any control
    // without walking to it.
    void FocusOn(const std::string& path) {
        Platform::Node* node = stage->world().harness.Find(path);
        input().SetFocus(node != nullptr ? node->GetComponent<Platform::Focusable>() : nullptr);
    }

    std::unique_ptr<Stage> stage;
};

TEST_P(KeyboardReach, TabAndTheArrowsReachEveryControlAClickWouldPressAndEscapeGoesBack) {
    const Case& c = GetParam();
    std::set<std::string> clickable;
    // Gathered before the first key, while the screen is still as its factory left it.
    CollectClickable(stage->world().engine.scene().root(), input(), clickable);
    for (const std::string& path : c.pointerOnly) {
        clickable.erase(path);
    }
    // Comes after the exceptions are taken out, since with an empty set the loop over clickable
    // paths would pass without checking anything.
    ASSERT_FALSE(clickable.empty()) << "nothing to click";

    const std::vector<std::string> forwards = Cycle(false);
    ASSERT_FALSE(forwards.empty()) << "Tab focuses nothing";
    const std::set<std::string> reached(forwards.begin(), forwards.end());
    // Checked in one direction: Tab may also stop at controls that are not in the clickable set.
    for (const std::string& path : clickable) {
        EXPECT_TRUE(reached.contains(path)) << path << " is never focused";
    }
    // The set drops repeats, so the sizes differ as soon as one path was visited twice.
    EXPECT_EQ(reached.size(), forwards.size()) << "Tab visits a control twice in one round";

    // The forward walk A, B, C ends with the focus back on A, so Shift-Tab yields C, B, A, which
    // reversed is A, B, C again. The rotation makes the comparison independent of the starting
    // place: from B the walk would give A, C, B, reversed B, C, A, and rotated A, B, C.
    std::vector<std::string> backwards = Cycle(true);
    std::reverse(backwards.begin(), backwards.end());
    const auto start = std::find(backwards.begin(), backwards.end(), forwards.front());
    ASSERT_NE(start, backwards.end());
    std::rotate(backwards.begin(), start, backwards.end());
    EXPECT_EQ(backwards, forwards) << "Shift-Tab goes the same way back";

    // Starts from the first Tab stop, and all the other stops have to be connected to it by some
    // chain of arrows.
    const std::set<std::string> byArrows = ArrowReach(forwards);
    for (const std::string& path : forwards) {
        EXPECT_TRUE(byArrows.contains(path)) << path << " is out of the arrows' reach";
    }

    if (!c.escapeCloses.empty()) {
        Press(Key::Escape);
        // Gives the screen 90 frames to close, since it need not be gone in the frame of the key
        // press.
        stage->Tick(90);
        EXPECT_FALSE(stage->world().harness.IsActive(c.escapeCloses)) << "Escape leaves it open";
    }
}

// The menus, shown as the title menu reaches them.
std::unique_ptr<Stage> Menu(const std::function<void(MenuWorld&)>& show) {
    auto stage = std::make_unique<StageOf<MenuWorld>>();
    show(stage->w);
    // Runs after `show`, so the view has time to open before the fixture looks for its controls.
    stage->w.Seconds(2);
    return stage;
}

// The task screens over a session in turn 1 with an agenda chosen.
std::unique_ptr<ScreenStage> Screen(std::vector<std::string> views) {
    // Returns the concrete type, because the cases still need `w` to show their view; they convert
    // it to Stage when they return it.
    auto stage = std::make_unique<ScreenStage>(std::move(views));
    GameSession& session = stage->w.session();
    session.setIssue(IssueType::Education);
    session.setHasSeenBillTutorial(true);
    session.SetApproval(50, false);
    return stage;
}

// Has to stand above CASES, whose initialiser copies it: objects in one file are initialised in
// the order of their definitions.
const std::string CREDITS_SCROLL = "MidCanvas/CreditsView/Paper/Viewport";

// Rows follow the member order of Case, so an empty pair of braces stands for pointerOnly where
// just the Escape target is given. The names become part of test names and must therefore be
// unique and free of spaces and punctuation.
const Case CASES[] = {
    {"TitleMenu", [] { return Menu([](MenuWorld& w) { w.View<TitleMenuView>()->Show(false); }); }},
    {"Credits",
     [] { return Menu([](MenuWorld& w) { w.View<CreditsView>()->Show(); }); },
     // A press holds the crawl, which runs by itself.
     {CREDITS_SCROLL},
     "MidCanvas/CreditsView"},
    {"AvatarSelection", [] { return Menu([](MenuWorld& w) { w.View<AvatarSelectionView>()->Show(); }); }},
    {"Question",
     [] {
         return Menu([](MenuWorld& w) {
             w.View<GenericMessageView>()->Show(
                 "Quit", "Leave the game?", "NO", "YES", [] {}, [] {}, false);
         });
     },
     {},
     "FrontCanvas/GenericMessageView"},
    {"Disconnection",
     [] {
         return Menu([](MenuWorld& w) {
             w.View<DisconnectionView>()->Show([] {}, [] {}, "RETRY CONNECTION", "LOGOUT", "Connection lost");
         });
     },
     {},
     "FrontCanvas/DisconnectionView"},
    {"Login", [] { return Menu([](MenuWorld& w) { w.View<LoginView>()->Show(); }); }},
    {"Agenda",
     [] {
         auto stage = Screen({"AgendaSelectionView"});
         stage->w.View<AgendaSelectionView>()->Show();
         stage->w.Seconds(1);
         return std::unique_ptr<Stage>(std::move(stage));
     }},
    {"Aide",
     [] {
         auto stage = Screen({"AideView"});
         stage->w.View<AideView>()->Show(std::make_unique<AideTextMessage>(
             std::vector<std::string>{"Aide_Mail"}, AideMessage::Expression::Neutral));
         stage->w.Seconds(1);
         return std::unique_ptr<Stage>(std::move(stage));
     }},
    {"Help",
     [] {
         auto stage = Screen({"HelpView"});
         stage->w.View<HelpView>()->Show();
         stage->w.Seconds(1);
         return std::unique_ptr<Stage>(std::move(stage));
     },
     {},
     "MidCanvas/HelpView"},
    {"WhiteHouseMailbox",
     [] {
         auto stage = Screen({"WhiteHouseView", "AideView"});
         stage->w.session().AddMailboxTask("BillSecurity01", true);
         // The desk merely drives the stage's world. This temporary is gone after the statement,
         // while the screen it entered stays open in the stage.
         EXPECT_TRUE(WhiteHouseDesk(stage->w).Enter());
         return std::unique_ptr<Stage>(std::move(stage));
     },
     {},
     "MidCanvas/WhiteHouseView"},
    {"WhiteHouseBill",
     [] {
         auto stage = Screen({"WhiteHouseView", "AideView"});
         stage->w.session().AddMailboxTask("BillSecurity01", true);
         WhiteHouseDesk desk(stage->w);
         // The && keeps TakePaper from being tried when entering has failed. Taking the paper is
         // what sets this state apart from the mailbox case.
         EXPECT_TRUE(desk.Enter() && desk.TakePaper());
         return std::unique_ptr<Stage>(std::move(stage));
     }},
    {"WhiteHouseLetter",
     [] {
         auto stage = Screen({"WhiteHouseView", "AideView"});
         // The same steps as for the bill, with a different task to bring the other kind of paper
         // onto the desk.
         stage->w.session().AddMailboxTask("Diplomacy01", true);
         WhiteHouseDesk desk(stage->w);
         EXPECT_TRUE(desk.Enter() && desk.TakePaper());
         return std::unique_ptr<Stage>(std::move(stage));
     }},
    {"Department",
     [] {
         auto stage = std::make_unique<DeskStage>();
         DepartmentDesk& desk = stage->w;
         // The bill is in hand before the department is entered, and the wait for Delegate then
         // marks the moment when its actions are up.
         desk.Hold(desk.Bill(DepartmentType::Health).id());
         EXPECT_TRUE(desk.Enter(DepartmentType::Health));
         EXPECT_TRUE(desk.WaitFor(desk.Node("Actions/Delegate")));
         desk.world.Seconds(0.5f);
         return std::unique_ptr<Stage>(std::move(stage));
     }},
    {"DepartmentResult",
     [] {
         auto stage = std::make_unique<DeskStage>();
         DepartmentDesk& desk = stage->w;
         desk.Hold(desk.Bill(DepartmentType::Health).id());
         EXPECT_TRUE(desk.Enter(DepartmentType::Health));
         EXPECT_TRUE(desk.WaitFor(desk.Node("Actions/Delegate")));
         // Up to here the steps equal those of the Department case; pressing Delegate moves on to
         // the result, and its Leave button shows that it has arrived.
         EXPECT_TRUE(desk.Press(desk.Node("Actions/Delegate")));
         EXPECT_TRUE(desk.WaitFor(desk.Node("Result/Leave")));
         desk.world.Seconds(0.5f);
         return std::unique_ptr<Stage>(std::move(stage));
     }},
    {"WhiteHouseJudged",
     [] {
         auto stage = Screen({"WhiteHouseView", "AideView"});
         stage->w.session().AddMailboxTask("BillSecurity01", true);
         WhiteHouseDesk desk(stage->w);
         EXPECT_TRUE(desk.Enter() && desk.TakePaper());
         // `row != 3` gives true, true, false, true for rows 1 to 4, so thumbs of both kinds are
         // set before the veto.
         for (int row = 1; row <= 4; ++row) {
             EXPECT_TRUE(desk.Thumb(row, row != 3));
         }
         EXPECT_TRUE(desk.Veto());
         return std::unique_ptr<Stage>(std::move(stage));
     }},
    {"Military",
     [] {
         auto stage = std::make_unique<DeskStage>();
         DepartmentDesk& desk = stage->w;
         // The predicate picks a military task with at least one armed force, so the Forces paper
         // awaited below has something to list.
         desk.Hold(desk.Military([](const MilitaryTaskContent& r) { return !r.armedForces().empty(); }).id());
         EXPECT_TRUE(desk.Enter(DepartmentType::Defense));
         desk.world.Seconds(0.3f);
         EXPECT_TRUE(desk.Press(desk.Node("Actions/DeployTroops")));
         EXPECT_TRUE(desk.WaitFor(desk.Node("Military/Paper/Forces")));
         desk.world.Seconds(0.6f);
         return std::unique_ptr<Stage>(std::move(stage));
     }},
    {"Trip",
     [] {
         auto stage = std::make_unique<DeskStage>();
         DepartmentDesk& desk = stage->w;
         // Picks a letter with the state at peace and no war to end, and holds it with the
         // President as delegate. From there Delegate leads to the flight, which is awaited up to
         // the Continue button of its newspaper.
         const DiplomacyTaskContent& letter = desk.Letter(
             [](const DiplomacyTaskContent& l) { return l.warState() == WarState::Peace && !l.endWar(); });
         desk.Hold(letter.id(), DiplomacyTaskState::SelectedDelegate::President);
         EXPECT_TRUE(desk.Enter(DepartmentType::Airport));
         EXPECT_TRUE(desk.Press(desk.Node("Actions/Delegate")));
         EXPECT_TRUE(desk.WaitFor("MidCanvas/DiplomacyCutsceneView/Flight/Newspaper/Continue", 8));
         desk.world.Seconds(0.5f);
         return std::unique_ptr<Stage>(std::move(stage));
     }},
    {"Speech",
     [] {
         auto stage = Screen({"SpeechView", "CongressCutsceneView"});
         auto* view = stage->w.View<SpeechView>();
         EXPECT_TRUE(view->Show());
         // Show just starts the speech. The state wanted is the one where Continue can be pressed,
         // so the wait is on the button and not on a fixed time.
         EXPECT_TRUE(stage->w.RunUntil([view] { return view->continueButton()->interactable(); }, 10));
         return std::unique_ptr<Stage>(std::move(stage));
     }},
    {"Intermission",
     [] {
         auto stage = Screen({"IntermissionView"});
         stage->w.View<IntermissionView>()->Show(IntermissionType::Turn1);
         stage->w.Seconds(2);
         return std::unique_ptr<Stage>(std::move(stage));
     }},
    {"EndScreen",
     [] {
         auto stage =
             Screen({"EndScreenView", "CertificateView", "CongressCutsceneView", "GenericMessageView"});
         auto* view = stage->w.View<EndScreenView>();
         EXPECT_TRUE(view->Show());
         // The cutscene has to be over before Next is clicked in the speech bubble, and the wait
         // for countedUp then keeps the controls from being gathered while the figures still run.
         EXPECT_TRUE(stage->w.RunUntil([&] { return !stage->w.Active("MidCanvas/CongressCutsceneView"); }));
         EXPECT_TRUE(stage->w.Click("MidCanvas/EndScreenView/SpeechBubble/Next"));
         EXPECT_TRUE(stage->w.RunUntil([view] { return view->countedUp(); }, 20));
         stage->w.Seconds(1);
         return std::unique_ptr<Stage>(std::move(stage));
     }},
    {"Certificate",
     [] {
         auto stage = Screen({"CertificateView", "GenericMessageView"});
         stage->w.View<CertificateView>()->Show();
         stage->w.Seconds(1);
         return std::unique_ptr<Stage>(std::move(stage));
     },
     {},
     "MidCanvas/CertificateView"},
    {"MapAndHud",
     [] {
         auto stage = std::make_unique<MapStage>();
         stage->w.Play(1);
         return std::unique_ptr<Stage>(std::move(stage));
     }},
    {"TaskInHand",
     [] {
         auto stage = std::make_unique<MapStage>();
         stage->w.map.game.session().SetCurrentTask("BillSecurity01");
         stage->w.Play(1);
         return std::unique_ptr<Stage>(std::move(stage));
     }},
    {"TaskInHandOpen",
     [] {
         auto stage = std::make_unique<MapStage>();
         stage->w.map.game.session().SetCurrentTask("BillSecurity01");
         stage->w.Play(1);
         // The first second lets the HUD take in the task, and the second one lets the preview
         // open.
         stage->w.hud().currentTaskControl()->OpenPreview();
         stage->w.Play(1);
         return std::unique_ptr<Stage>(std::move(stage));
     }},
};

INSTANTIATE_TEST_SUITE_P(EveryView, KeyboardReach, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
