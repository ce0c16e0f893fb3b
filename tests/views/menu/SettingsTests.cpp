/*
 * Checks that a choice in the settings view reaches the preferences, the preference store and the
 * parts of the engine it controls. The fixture ties a PlayerPreferences to the world's in-memory
 * store, and most tests then open the view from the title menu by pointer or keys. What was chosen
 * is read back from the toggles, from the store or from a second PlayerPreferences loaded from it.
 * Reduced motion is a switch outside the world, so the fixture resets it after each test.
 */
#include "MenuWorld.h"

#include "flow/PlayerPreferences.h"
#include "platform/anim/ReducedMotion.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiInput.h"
#include "views/common/SettingsView.h"
#include "views/menu/TitleMenuView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

// The settings view opened from the title menu, played with the pointer and with the keyboard.
namespace {

using Platform::Key;

const std::string ROWS = "FrontCanvas/SettingsView/Panel/Rows/";

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() { preferences.Load(&world.store, false); }
    // Static state survives the fixture, so a test that turned reduced motion on would otherwise
    // change how later tests run.
    ~SettingsTest() override { Platform::ReducedMotion::set(false); }

    void OpenFromTheMenu() {
        world.View<TitleMenuView>()->Show(false);
        world.Seconds(1);
        ASSERT_TRUE(world.Click("MidCanvas/TitleMenuView/Menu/Card/Buttons/Settings"));
        world.Tick(2);
        ASSERT_TRUE(settings()->visible());
    }
    SettingsView* settings() { return world.View<SettingsView>(); }
    // A path that does not exist counts as not chosen, so a false result proves something only
    // when the row and choice names are right.
    bool Chosen(const std::string& row, const std::string& choice) {
        Platform::Node* node = world.world.harness.Find(ROWS + row + "/Choices/" + choice);
        return node != nullptr && node->GetComponent<Platform::Toggle>()->isOn();
    }
    void Press(Key key, bool shift = false) { world.world.harness.PressKey(key, {shift, false, false}); }
    std::string Focused() {
        Platform::Focusable* f = world.world.engine.input().focused();
        return f != nullptr ? Platform::FocusNavigation::NodeOf(*f).path() : "";
    }

    // Declared before preferences, so the store exists when Load is given its address and is
    // destroyed after the preferences that use it.
    MenuWorld world;
    PlayerPreferences preferences;
};

// The row and choice are node names in the layout; the key and the stored text are what the
// preference store must hold after the click.
struct Pick {
    const char* row;
    const char* choice;
    const char* key;
    const char* stored;
};

class SettingsChoice : public SettingsTest, public testing::WithParamInterface<Pick> {};

TEST_P(SettingsChoice, ClickingAChoiceKeepsItAndReopeningShowsIt) {
    const Pick pick = GetParam();
    OpenFromTheMenu();
    ASSERT_TRUE(world.Click(ROWS + pick.row + "/Choices/" + pick.choice));
    world.Tick();
    // The value must be in the store one frame after the click, while the view is still open;
    // closing it is not what saves.
    EXPECT_EQ(world.store.Get(pick.key), pick.stored);
    EXPECT_TRUE(Chosen(pick.row, pick.choice));

    ASSERT_TRUE(world.Click("FrontCanvas/SettingsView/Panel/Back"));
    ASSERT_TRUE(world.RunUntil([this] { return !settings()->visible(); }, 2));
    // A second object loaded from the same store plays the part of the next start, so equal values
    // show that nothing lives only in memory.
    PlayerPreferences next;
    next.Load(&world.store, false);
    EXPECT_EQ(next.values(), preferences.values()) << "the next start reads what was chosen";
    settings()->Show();
    world.Tick();
    EXPECT_TRUE(Chosen(pick.row, pick.choice)) << "reopened, the view shows the kept value";
}

// Each row appears once, because its name becomes the test's name and gtest needs these to be
// unique. The picks for Music, Effects, Mute and TextSize differ from the starting values 100,
// 100, off and 100, so those clicks are real changes.
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsChoice,
    testing::Values(Pick{"Music", "25", PlayerPreferences::MUSIC_VOLUME_KEY, "25"},
                    Pick{"Effects", "0", PlayerPreferences::EFFECTS_VOLUME_KEY, "0"},
                    Pick{"Mute", "on", PlayerPreferences::MUTED_KEY, "on"},
                    Pick{"Fullscreen", "on", PlayerPreferences::FULLSCREEN_KEY, "on"},
                    Pick{"TextSize", "150", PlayerPreferences::TEXT_SIZE_KEY, "150"},
                    Pick{"ReducedMotion", "on", PlayerPreferences::REDUCED_MOTION_KEY, "on"},
                    Pick{"TimeLimit", "untimed", PlayerPreferences::TIME_LIMIT_KEY, "untimed"}),
    [](const testing::TestParamInfo<Pick>& info) { return std::string(info.param.row); });

TEST_F(SettingsTest, OpensShowingTheCurrentValues) {
    // Two values are changed before the view opens and the others are left alone, so both changed
    // and starting values are checked.
    preferences.SetTimeLimit(TimeLimit::Tenfold);
    preferences.SetMusicVolume(0.5f);
    OpenFromTheMenu();
    EXPECT_TRUE(Chosen("TimeLimit", "x10"));
    EXPECT_FALSE(Chosen("TimeLimit", "standard"));
    EXPECT_TRUE(Chosen("Music", "50"));
    EXPECT_TRUE(Chosen("Effects", "100"));
    EXPECT_TRUE(Chosen("Mute", "off"));
    EXPECT_TRUE(Chosen("TextSize", "100"));
}

// The chosen choice and the focused one must not look alike: the chosen one wears its own colour and
// a bar, the focus ring stays gold.
TEST_F(SettingsTest, TheChosenChoiceLooksUnlikeTheFocusedOne) {
    world.world.engine.layouts().Instantiate("Prefabs/FocusRing", world.world.engine.scene().root());
    OpenFromTheMenu();
    Platform::Harness& harness = world.world.harness;
    ASSERT_TRUE(Chosen("Music", "100"));
    // Tab only moves the focus. Music stays at 100 while 50 is focused, which puts the two looks
    // side by side in one row.
    for (int i = 0; i < 40 && Focused() != ROWS + "Music/Choices/50"; ++i) {
        Press(Key::Tab);
    }
    ASSERT_EQ(Focused(), ROWS + "Music/Choices/50");
    world.Tick(2);
    const std::string chosen = ROWS + "Music/Choices/100/Check";
    EXPECT_TRUE(harness.IsActive(chosen + "/Bar"));
    EXPECT_FALSE(harness.IsActive(ROWS + "Music/Choices/50/Check"));
    const Platform::Color frame = harness.Find(chosen)->GetComponent<Platform::Image>()->color();
    const Platform::Color ring =
        harness.Find("FocusCanvas/Ring/Top")->GetComponent<Platform::Image>()->color();
    // Adds up the differences of red, green and blue and leaves alpha out. Equal colours give 0; a
    // frame of (0.2, 0.8, 0.9) against a ring of (1, 0.8, 0) would give 0.8 + 0 + 0.9 = 1.7.
    const float apart = std::abs(frame.r - ring.r) + std::abs(frame.g - ring.g) + std::abs(frame.b - ring.b);
    EXPECT_GT(apart, 0.5f) << "the chosen frame is coloured like the focus ring";
}

TEST_F(SettingsTest, TextSizeScalesEveryTextAtOnce) {
    OpenFromTheMenu();
    // Starts with the largest size and ends at 100, so the test also shows that the scale comes
    // back down to 1.
    const std::pair<const char*, float> sizes[] = {{"150", 1.5f}, {"125", 1.25f}, {"100", 1.0f}};
    for (const auto& [choice, scale] : sizes) {
        ASSERT_TRUE(world.Click(ROWS + "TextSize/Choices/" + choice));
        world.Tick();
        EXPECT_FLOAT_EQ(world.world.engine.textScale(), scale) << choice;
    }
}

TEST_F(SettingsTest, KeysAloneChangeASettingAndEscapeCloses) {
    world.View<TitleMenuView>()->Show(false);
    world.Seconds(1);
    // The third Tab lands on Settings, after NewGame and Credits.
    for (int i = 0; i < 3; ++i) {
        Press(Key::Tab);
    }
    ASSERT_EQ(Focused(), "MidCanvas/TitleMenuView/Menu/Card/Buttons/Settings");
    Press(Key::Enter);
    world.Tick(2);
    ASSERT_TRUE(settings()->visible());
    // Visible does not yet mean focused, so the focus gets up to a second to move into the view
    // before Tab is pressed.
    ASSERT_TRUE(world.RunUntil([this] { return Focused().starts_with("FrontCanvas/SettingsView/"); }, 1))
        << "the view takes the focus: " << Focused();
    const std::string first = Focused();
    bool reached = false;
    // The focus is compared before each Tab, so the loop stops on the wanted choice and not one
    // past it, and gives up after 40 tries.
    for (int i = 0; i < 40 && !reached; ++i) {
        reached = Focused() == ROWS + "ReducedMotion/Choices/on";
        if (!reached) {
            Press(Key::Tab);
        }
    }
    ASSERT_TRUE(reached) << "Tab reaches every choice; stopped at " << Focused() << " from " << first;
    Press(Key::Enter);
    world.Tick();
    // The choice has to arrive in two places: the player's preferences and the switch that the
    // platform reads.
    EXPECT_TRUE(preferences.values().reducedMotion);
    EXPECT_TRUE(Platform::ReducedMotion::on());

    Press(Key::Escape);
    ASSERT_TRUE(world.RunUntil([this] { return !settings()->visible(); }, 2));
    EXPECT_TRUE(world.View<TitleMenuView>()->visible()) << "the menu stayed behind the settings";
}

// Shows the view directly, with no title menu behind it, and watches the turn timer: it must stop
// within a frame of Show and run again within a frame of Hide, without being started a second
// time.
TEST_F(SettingsTest, TheClockWaitsWhileTheSettingsAreOpenOverAYear) {
    world.game.turnTimer().Reset(100, false);
    world.game.turnTimer().Start();
    settings()->Show();
    world.Tick();
    EXPECT_FALSE(world.game.turnTimer().active());
    settings()->Hide();
    world.Tick();
    EXPECT_TRUE(world.game.turnTimer().active());
}

} // namespace
