/*
 * Checks how the player's preferences travel between a store, the values held in memory and the
 * parts of the game they steer. The tests load from a memory store, change or override values,
 * then look at the stored text, at a second reader of the same store, or at the sound levels, the
 * animations and the game's time limit. Those effects go through process-wide state (the current
 * services, the sound levels, the reduced motion switch), so the fixture sets it up and puts it
 * back around each test.
 */
#include "FlowWorld.h"

#include "audio/SoundManager.h"
#include "flow/PlayerPreferences.h"
#include "platform/anim/ReducedMotion.h"
#include "platform/headless/MemoryPreferenceStore.h"
#include "platform/service/Log.h"
#include "platform/service/Services.h"

#include <gtest/gtest.h>

namespace {

using Lanthorn::Audio::SoundChannel;
using Lanthorn::Audio::SoundManager;

// A game whose preference store is a fresh memory store; the store is put back when done.
class PlayerPreferencesTest : public testing::Test {
protected:
    // This body runs after the members are built, so the world's game is made before the current
    // services point to this store.
    PlayerPreferencesTest() { Platform::Services::current().preferences = &store; }
    ~PlayerPreferencesTest() override {
        // The pointer is cleared while the store still exists, since members are destroyed only
        // after this body.
        Platform::Services::current().preferences = nullptr;
        Platform::ReducedMotion::set(false);
        // The levels are static and would carry over: a test that ends muted would leave the next
        // one at level 0.
        for (const SoundChannel channel : {SoundChannel::BG, SoundChannel::SFX, SoundChannel::VOICE}) {
            SoundManager::SetPlayerLevel(channel, 1);
        }
    }

    // Declared first, so it is destroyed last, after the world and the preferences that were given
    // its address.
    Platform::MemoryPreferenceStore store;
    FlowWorld world;
    PlayerPreferences preferences;
};

TEST_F(PlayerPreferencesTest, EachChangeIsKeptAndReadBackAtTheNextStart) {
    preferences.Load(&store, false);
    preferences.SetMusicVolume(0.25f);
    preferences.SetEffectsVolume(0.75f);
    preferences.SetMuted(true);
    preferences.SetTextSize(150);
    preferences.SetReducedMotion(true);
    preferences.SetTimeLimit(TimeLimit::Tenfold);
    // Volumes are stored as whole percents: 0.25 becomes "25".
    EXPECT_EQ(store.Get(PlayerPreferences::MUSIC_VOLUME_KEY), "25");
    EXPECT_EQ(store.Get(PlayerPreferences::MUTED_KEY), "on");
    EXPECT_EQ(store.Get(PlayerPreferences::TIME_LIMIT_KEY), "x10");

    // A second object shares nothing with the first but the store, so equal values must have come
    // from the stored text.
    PlayerPreferences next;
    next.Load(&store, false);
    EXPECT_EQ(next.values(), preferences.values());
    EXPECT_FLOAT_EQ(next.values().musicVolume, 0.25f);
    EXPECT_EQ(next.values().textSize, 150);
    EXPECT_EQ(next.values().timeLimit, TimeLimit::Tenfold);
}

TEST_F(PlayerPreferencesTest, ChangesTakeEffectOnTheSoundTheAnimationsAndTheClock) {
    preferences.Load(&store, false);
    preferences.SetMusicVolume(0.5f);
    preferences.SetEffectsVolume(0.25f);
    EXPECT_FLOAT_EQ(SoundManager::PlayerLevel(SoundChannel::BG), 0.5f);
    EXPECT_FLOAT_EQ(SoundManager::PlayerLevel(SoundChannel::SFX), 0.25f);
    // There is no separate setting for voices: the effects volume of 0.25 drives both the SFX and
    // the VOICE channel.
    EXPECT_FLOAT_EQ(SoundManager::PlayerLevel(SoundChannel::VOICE), 0.25f);
    preferences.SetMuted(true);
    EXPECT_FLOAT_EQ(SoundManager::PlayerLevel(SoundChannel::BG), 0);
    EXPECT_FLOAT_EQ(SoundManager::PlayerLevel(SoundChannel::SFX), 0);
    EXPECT_TRUE(world.session().muted()) << "the HUD's sound switch shows the same mute";
    // Muting brings the channel's level to 0 but leaves the chosen volume alone, which is how 0.5
    // comes back here.
    preferences.SetMuted(false);
    EXPECT_FLOAT_EQ(SoundManager::PlayerLevel(SoundChannel::BG), 0.5f) << "unmuting keeps the volume";

    preferences.SetReducedMotion(true);
    EXPECT_TRUE(Platform::ReducedMotion::on());
    preferences.SetTimeLimit(TimeLimit::Untimed);
    EXPECT_EQ(world.game->timeLimit(), TimeLimit::Untimed);
}

struct StoredValue {
    const char* key;
    const char* value;
};

// The parameter comes from WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class UnreadablePreference : public PlayerPreferencesTest, public testing::WithParamInterface<StoredValue> {};

TEST_P(UnreadablePreference, KeepsTheDefaultAndSaysWhichKey) {
    store.Set(GetParam().key, GetParam().value);
    std::vector<std::string> warnings;
    // Subscribed after the world is built, so start-up warnings are not counted. The handle is
    // kept because it holds the subscription, and it goes before the vector the handler writes to.
    auto log =
        Platform::Log::onMessage().Subscribe([&warnings](Platform::LogLevel level, const std::string& line) {
            if (level == Platform::LogLevel::Warning) {
                warnings.emplace_back(line);
            }
        });
    preferences.Load(&store, false);
    EXPECT_EQ(preferences.values(), PreferenceValues{});
    // An assertion, not an expectation, because the next line reads the first element.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(GetParam().key), std::string::npos) << warnings[0];
}

// Some values are the wrong kind of text, others only just miss: "101" is one above the full
// volume of 100 percent, and "130" is a number but not an accepted text size.
INSTANTIATE_TEST_SUITE_P(Values, UnreadablePreference,
                         testing::Values(StoredValue{PlayerPreferences::MUSIC_VOLUME_KEY, "loud"},
                                         StoredValue{PlayerPreferences::EFFECTS_VOLUME_KEY, "101"},
                                         StoredValue{PlayerPreferences::MUTED_KEY, "yes please"},
                                         StoredValue{PlayerPreferences::TEXT_SIZE_KEY, "130"},
                                         StoredValue{PlayerPreferences::REDUCED_MOTION_KEY, ""},
                                         StoredValue{PlayerPreferences::TIME_LIMIT_KEY, "forever"}));

TEST_F(PlayerPreferencesTest, TheSystemsWishForLessMotionIsTheDefaultUntilThePlayerChooses) {
    preferences.Load(&store, true);
    EXPECT_TRUE(preferences.values().reducedMotion);
    preferences.SetReducedMotion(false);
    // The system still asks for less motion, but the stored choice of off wins over it.
    preferences.Load(&store, true);
    EXPECT_FALSE(preferences.values().reducedMotion);
}

TEST_F(PlayerPreferencesTest, OverridesHoldForTheRunWithoutTouchingTheStore) {
    preferences.Load(&store, false);
    preferences.SetTimeLimit(TimeLimit::Double);
    PreferenceOverrides overrides;
    overrides.textSize = 125;
    overrides.reducedMotion = true;
    overrides.timeLimit = TimeLimit::Untimed;
    preferences.Override(overrides);
    EXPECT_EQ(preferences.values().textSize, 125);
    EXPECT_TRUE(preferences.values().reducedMotion);
    EXPECT_EQ(preferences.values().timeLimit, TimeLimit::Untimed);
    // The stored limit stays at the Double chosen before the override, while the value in force is
    // Untimed. The two keys below were never set, so they must still be absent.
    EXPECT_EQ(store.Get(PlayerPreferences::TIME_LIMIT_KEY), "x2");
    EXPECT_FALSE(store.Has(PlayerPreferences::TEXT_SIZE_KEY));
    EXPECT_FALSE(store.Has(PlayerPreferences::REDUCED_MOTION_KEY));
}

} // namespace
