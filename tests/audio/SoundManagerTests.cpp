/*
 * Drives the static SoundManager interface through a real engine, with clips made in memory in
 * place of files. Play calls return SoundInterface handles onto pooled SoundContainer voices; the
 * tests step the engine in 0.1 s frames and then check volume, state, pool counts and callbacks.
 * The manager comes into being on first use and its state is static, so the fixture sets the
 * configuration and loader before each test and destroys the manager afterwards. Many effects show
 * only after a frame, so most checks follow a call to Frames.
 */
#include "audio/SoundContainer.h"
#include "audio/SoundManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/service/Log.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Lanthorn::Audio;

namespace {

// Ten frames make one second, so fade lengths turn into frame counts easily: a 2 s fade is 20
// frames.
constexpr float FRAME = 0.1f;
constexpr int CLIP_RATE = 22050;

// The samples are all equal because these tests never listen to them; only the clip's length and
// rate matter.
Platform::AudioClipPtr Tone(double seconds) {
    auto clip = std::make_shared<Platform::AudioClip>();
    clip->sampleRate = CLIP_RATE;
    clip->channels = 1;
    clip->samples.assign(static_cast<std::size_t>(CLIP_RATE * seconds), 0.25f);
    return clip;
}

// Runs the real manager on the null device; clips come from memory and every read is counted.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetPrintToStandardError(false);
        SoundManager::configuration.directory = "Sounds/";
        SoundManager::SetClipLoader([this](const std::string& path, const std::string& name) {
            // Reads are counted by full path, while clips are found by bare name. An unknown name
            // returns null, which the manager treats as a missing asset.
            reads[path] += 1;
            auto found = clips.find(name);
            return found != clips.end() ? found->second : nullptr;
        });
    }
    void TearDown() override {
        // Destroyed first, while the engine and the loader are still in place. The loader captures
        // this fixture, so it must be cleared too before the fixture goes away.
        SoundManager::Destroy();
        SoundManager::SetClipLoader(nullptr);
        SoundManager::configuration = {};
        Platform::Log::SetPrintToStandardError(true);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(FRAME);
        }
    }

    std::vector<std::string> Errors() const { return errors; }

    Platform::Engine engine{Platform::EngineOptions{nullptr, FT_FIXTURE_DIR, 1.0f / 60.0f}};
    // The 0.25 s clip is over within a few frames and the 1 s clip within about ten, while the 30
    // s ones outlast every test here.
    std::map<std::string, Platform::AudioClipPtr> clips{
        {"short", Tone(0.25)}, {"second", Tone(1.0)}, {"music", Tone(30.0)}, {"other", Tone(30.0)}};
    std::map<std::string, int> reads;
    std::vector<std::string> errors;
    // Declared after errors so that it is destroyed first and cannot write to a vector that is
    // gone.
    Platform::Subscription logging =
        Platform::Log::onMessage().Subscribe([this](Platform::LogLevel level, const std::string& text) {
            if (level == Platform::LogLevel::Error) {
                errors.push_back(text);
            }
        });
};

TEST_F(SoundManagerTest, ManagerLivesOnANamedNodeUpdatedLastAndStartsWithFullChannels) {
    // Any sound will do here: this first call is what creates the manager that the checks below
    // examine.
    SoundManager::PlaySFX("short");
    ASSERT_NE(SoundManager::I, nullptr);
    EXPECT_EQ(SoundManager::I->node().name(), "Sound Manager");
    for (SoundChannel channel :
         {SoundChannel::SFX, SoundChannel::BG, SoundChannel::VOICE, SoundChannel::TEST}) {
        EXPECT_FLOAT_EQ(SoundManager::GetVolume(channel), 1.0f);
    }
}

TEST_F(SoundManagerTest, PlayOperationsChooseChannelLoopingAndPersistence) {
    struct Case {
        SoundInterface sound;
        SoundChannel channel;
        bool looping;
        bool persistent;
        float spatialBlend;
    };
    Platform::Node& where = engine.scene().root().AddChild("Where");
    // Two rules are easy to miss in this table: a node makes PlaySFX fully spatial but leaves
    // PlaySFXLoop at blend 0, and only background music is persistent.
    const std::vector<Case> cases = {
        {SoundManager::PlaySFX("short"), SoundChannel::SFX, false, false, 0.0f},
        {SoundManager::PlaySFX("short", &where), SoundChannel::SFX, false, false, 1.0f},
        {SoundManager::PlaySFXLoop("short"), SoundChannel::SFX, true, false, 0.0f},
        {SoundManager::PlaySFXLoop("short", &where), SoundChannel::SFX, true, false, 0.0f},
        {SoundManager::PlayBG("music"), SoundChannel::BG, true, true, 0.0f},
        {SoundManager::PlayVO("second"), SoundChannel::VOICE, false, false, 0.0f},
        {SoundManager::PlayTest("second", 0.3f), SoundChannel::TEST, false, false, 0.0f},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].sound.channel(), cases[i].channel);
        EXPECT_EQ(cases[i].sound.looping(), cases[i].looping);
        EXPECT_EQ(cases[i].sound.persistent(), cases[i].persistent);
        EXPECT_FLOAT_EQ(cases[i].sound.spatialBlend(), cases[i].spatialBlend);
    }
    // Case 1 is PlaySFX with a node, and case 6 is PlayTest with its volume argument of 0.3.
    EXPECT_EQ(cases[1].sound.location(), &where);
    EXPECT_FLOAT_EQ(cases[6].sound.volume(), 0.3f);
}

TEST_F(SoundManagerTest, SetVolumeSnapsPlayingVoicesWithoutAFade) {
    SoundInterface music = SoundManager::PlayBG("music");
    Frames(1);
    SoundManager::SetVolume(SoundChannel::BG, 0.2f);
    Frames(1);
    EXPECT_FLOAT_EQ(music.volume(), 0.2f);

    // Also voices in the middle of a fade in, and voices with an override.
    music.FadeIn(5.0f);
    Frames(1);
    // The 5 s fade has run for a single frame. Reaching 0.6 one frame later shows that a channel
    // change ends the fade instead of waiting for it.
    SoundManager::SetVolume(SoundChannel::BG, 0.6f);
    Frames(1);
    EXPECT_FLOAT_EQ(music.volume(), 0.6f);

    SoundInterface effect = SoundManager::PlaySFXLoop("short");
    effect.setVolumeOverride(0.5f);
    Frames(2);
    // The override wins over the channel's volume of 1 until SetVolume on that channel discards
    // it.
    EXPECT_FLOAT_EQ(effect.volume(), 0.5f);
    SoundManager::SetVolume(SoundChannel::SFX, 0.8f);
    Frames(1);
    EXPECT_FLOAT_EQ(effect.volume(), 0.8f);
    // The change to the SFX channel must leave the BG voice where it was.
    EXPECT_FLOAT_EQ(music.volume(), 0.6f);
}

TEST_F(SoundManagerTest, FadeOutStopReachesSilenceOnTimeAndRecyclesInThatUpdate) {
    SoundInterface music = SoundManager::PlayBG("music");
    Frames(1);
    int completed = 0;
    music.FadeOutStop(2.0f).AddOnCompletedAction([&completed] { ++completed; });
    // The music loses its persistence as soon as the fading stop is requested, before any frame
    // has run.
    EXPECT_FALSE(music.persistent());
    Frames(19);
    // Over 2 s the volume falls by 0.05 a frame, so 19 frames leave 1 - 0.95 = 0.05. Frame 20
    // reaches zero, and that same update must also recycle the voice and run its completed action.
    EXPECT_NEAR(music.volume(), 0.05f, 1e-4);
    EXPECT_EQ(SoundManager::activeCount(), 1u);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(SoundManager::activeCount(), 0u);
    EXPECT_EQ(SoundManager::inactiveCount(), 1u);
    EXPECT_EQ(completed, 1);
    // The handle still reaches its container after recycling, and the container now carries the
    // pool's name.
    EXPECT_EQ(music.container()->name, SoundContainer::POOLED_NAME);
}

TEST_F(SoundManagerTest, FadeInRisesToTheChannelVolumeAndFadeOutStaysAlive) {
    SoundManager::SetVolume(SoundChannel::SFX, 0.5f);
    SoundInterface loop = SoundManager::PlaySFXLoop("short");
    loop.FadeIn(1.0f);
    // Fade times are for the full range from 0 to 1, not for the distance to the channel volume. A
    // 1 s fade moves 0.1 per frame, so it reaches 0.5 after five frames.
    Frames(5);
    EXPECT_NEAR(loop.volume(), 0.5f, 1e-4);
    EXPECT_EQ(loop.container()->state, SoundMetaState::ALIVE);

    loop.FadeOut(2.0f);
    Frames(3);
    // At 0.05 per frame, three frames take 0.5 down to 0.35, and seven more bring it to zero.
    // Unlike FadeOutStop, the voice then stays active and silent.
    EXPECT_NEAR(loop.volume(), 0.35f, 1e-4);
    Frames(7);
    EXPECT_FLOAT_EQ(loop.volume(), 0.0f);
    EXPECT_EQ(loop.container()->state, SoundMetaState::ALIVE);
    EXPECT_EQ(SoundManager::activeCount(), 1u);

    // The finished fade keeps holding the voice at zero; dropping the override gives it back the
    // channel volume of 0.5.
    loop.HaltVolumeOverride();
    Frames(1);
    EXPECT_FLOAT_EQ(loop.volume(), 0.5f);
}

TEST_F(SoundManagerTest, FinishedVoicesAreRecycledFirstInFirstOut) {
    SoundInterface a = SoundManager::PlaySFX("short");
    SoundInterface b = SoundManager::PlaySFX("short");
    SoundInterface c = SoundManager::PlaySFX("second");
    SoundContainer* first = a.container();
    SoundContainer* second = b.container();
    SoundContainer* third = c.container();
    // After 0.4 s both short sounds have ended and only the 1 s one is left. Eight more frames end
    // that too, so the voices enter the pool in the order a, b, c.
    Frames(4);
    EXPECT_EQ(SoundManager::activeCount(), 1u);
    Frames(8);
    ASSERT_EQ(SoundManager::inactiveCount(), 3u);

    // No new voices once the pool has grown: the oldest idle voice is taken first.
    EXPECT_EQ(SoundManager::PlaySFX("second").container(), first);
    EXPECT_EQ(SoundManager::PlaySFX("second").container(), second);
    EXPECT_EQ(SoundManager::PlaySFX("second").container(), third);
    EXPECT_EQ(SoundManager::inactiveCount(), 0u);
    // Recycling does not invalidate old handles: a still points at the first container, which now
    // plays another clip. Code that keeps a handle after its sound has ended can therefore act on
    // someone else's sound.
    EXPECT_EQ(a.name(), "second");
}

TEST_F(SoundManagerTest, CompletedActionsRunOnceWhenTheVoiceIsRecycled) {
    int stopped = 0;
    int finished = 0;
    SoundInterface loop = SoundManager::PlaySFXLoop("short");
    // Actions add up rather than replace each other, so both must run, giving a count of 2.
    loop.AddOnCompletedAction([&stopped] { ++stopped; }).AddOnCompletedAction([&stopped] { ++stopped; });
    SoundManager::PlaySFX("short").AddOnCompletedAction([&finished] {
        ++finished;
        // Playing from inside a completed action is allowed.
        SoundManager::PlaySFX("short");
    });
    Frames(5);
    EXPECT_EQ(finished, 1);
    // A looping voice never completes by itself, so its actions wait until it is stopped.
    EXPECT_EQ(stopped, 0);
    loop.Stop();
    Frames(1);
    EXPECT_EQ(stopped, 2);
    // Time enough for the sound started inside the action to end and be recycled as well. The
    // counts stay put because actions belong to one playback and are gone when the voice is used
    // again.
    Frames(20);
    EXPECT_EQ(stopped, 2);
    EXPECT_EQ(finished, 1);
}

TEST_F(SoundManagerTest, MissingClipIsLoggedOnceAndItsVoiceStillCompletes) {
    int completed = 0;
    SoundManager::PlaySFX("nope").AddOnCompletedAction([&completed] { ++completed; });
    // Even a looping sound must not stay active when its clip is missing, or it would occupy a
    // voice for good.
    SoundManager::PlaySFXLoop("nope");
    SoundManager::PreLoad("nope");
    Frames(1);
    // Three requests for the same name give one error line. The failure itself is remembered,
    // which is why IsCached is true for a clip that does not exist.
    EXPECT_EQ(errors, std::vector<std::string>{"SoundManager Missing Asset: Sounds/nope"});
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(SoundManager::activeCount(), 0u);
    EXPECT_TRUE(SoundManager::IsCached("nope"));
}

TEST_F(SoundManagerTest, AnUncachedClipIsReadOnceFromDirectoryAndName) {
    SoundManager::PlaySFX("short");
    SoundManager::PlaySFX("short");
    SoundManager::PlayOneShot("short", 0.5f);
    // Comparing the whole map also proves that no other path was tried. The one-shot shares the
    // cache with ordinary sounds.
    EXPECT_EQ(reads, (std::map<std::string, int>{{"Sounds/short", 1}}));

    // Unloading takes effect at once, so the very next play has to read the clip again.
    SoundManager::UnloadClip("short");
    SoundManager::PlaySFX("short");
    EXPECT_EQ(reads["Sounds/short"], 2);
}

TEST_F(SoundManagerTest, PlaybackPositionIsReadAndWrittenInSamples) {
    SoundInterface music = SoundManager::PlayBG("music");
    Frames(10);
    // Ten frames are one second, which is 22050 samples of the clip whatever rate the device runs
    // at.
    EXPECT_NEAR(static_cast<double>(music.samplePosition()), CLIP_RATE * 1.0, 2.0);

    // The way music resumes: keep the place, play something else, come back to it.
    const std::int64_t place = music.samplePosition();
    music.FadeOutStop(0.5f);
    SoundInterface other = SoundManager::PlayBG("other");
    Frames(10);
    other.FadeOutStop(0.5f);
    SoundInterface again = SoundManager::PlayBG("music");
    again.setSamplePosition(place);
    // The written position can be read back before any frame has passed; half a second later it
    // has moved on by 11025 samples.
    EXPECT_EQ(again.samplePosition(), place);
    Frames(5);
    EXPECT_NEAR(static_cast<double>(again.samplePosition()), static_cast<double>(place) + CLIP_RATE * 0.5,
                2.0);
}

TEST_F(SoundManagerTest, BackgroundLoadsFinishInLaterFramesOneAfterAnother) {
    std::vector<std::string> done;
    SoundManager::PreLoadAsync(std::vector<std::string>{"short", "second", "music"},
                               [&done] { done.push_back("group"); });
    SoundManager::PreLoadAsync("other", [&done] { done.push_back("other"); });
    // The calls only queue work: no clip is read until the engine ticks.
    EXPECT_TRUE(reads.empty());
    Frames(1);
    EXPECT_TRUE(SoundManager::IsCached("short"));
    // A group loads one clip per frame, so after the first frame its second clip is still
    // outstanding.
    EXPECT_FALSE(SoundManager::IsCached("second"));
    Frames(4);
    // The single clip completes before the group of three although it was requested later, so a
    // request does not wait for earlier ones to finish. The group's callback comes once, after its
    // last clip.
    EXPECT_EQ(done, (std::vector<std::string>{"other", "group"}));
    EXPECT_EQ(reads.size(), 4u);

    // Already cached: at once.
    SoundManager::PreLoadAsync("short", [&done] { done.push_back("cached"); });
    // No frame has run since the request, so the callback was called from within PreLoadAsync
    // itself.
    EXPECT_EQ(done.back(), "cached");
}

TEST_F(SoundManagerTest, ChannelAndTransientOperationsSpareTheMusic) {
    SoundInterface music = SoundManager::PlayBG("music");
    SoundInterface loop = SoundManager::PlaySFXLoop("short");
    // Plays the same clip as the music but is transient, so the lookup by name further down can
    // tell whether a stopped voice is still listed.
    SoundInterface voice = SoundManager::PlayVO("music");
    SoundManager::SetPausedByChannel(SoundChannel::SFX, true);
    Frames(5);
    // The paused loop reports that it is not playing, yet it must not be mistaken for a finished
    // sound and recycled.
    EXPECT_EQ(SoundManager::activeCount(), 3u);
    EXPECT_TRUE(loop.container()->paused);
    EXPECT_FALSE(loop.isPlaying());

    // Stops the paused loop and the voice line; the music survives because it is persistent.
    SoundManager::StopTransientSounds();
    Frames(1);
    EXPECT_EQ(SoundManager::activeCount(), 1u);
    EXPECT_EQ(music.name(), "music");
    EXPECT_TRUE(music.isPlaying());
    int byName = 0;
    for (const SoundInterface& sound : SoundManager::GetActiveSoundsByName("music")) {
        EXPECT_EQ(sound, music);
        ++byName;
    }
    EXPECT_EQ(byName, 1);

    SoundManager::FadeOutStopSoundsByChannel(SoundChannel::BG, 1.0f);
    // The 1 s fade needs ten frames; the eleventh is a margin for rounding. The channel-wide stop
    // does end persistent music.
    Frames(11);
    EXPECT_EQ(SoundManager::activeCount(), 0u);
}

TEST_F(SoundManagerTest, UnloadingKeepsClipsInUseAndWipingEmptiesThePool) {
    SoundManager::PlayBG("music");
    SoundManager::PlaySFX("short");
    SoundManager::PreLoad("second");
    // Enough for the short sound to finish, which leaves its clip unused and its voice in the
    // pool.
    Frames(4);
    SoundManager::UnloadAllInactiveClips(false);
    SoundManager::ClearInactiveSoundPool(false);
    // With false, the clean-up is put off: the clip is still cached right after the call and gone
    // one frame later. The music's clip stays because a voice is using it.
    EXPECT_TRUE(SoundManager::IsCached("second"));
    Frames(1);
    EXPECT_TRUE(SoundManager::IsCached("music"));
    EXPECT_FALSE(SoundManager::IsCached("short"));
    EXPECT_FALSE(SoundManager::IsCached("second"));
    EXPECT_EQ(SoundManager::inactiveCount(), 0u);
}

TEST_F(SoundManagerTest, DestroyDropsEverythingAndHandlesGoQuiet) {
    SoundInterface music = SoundManager::PlayBG("music");
    SoundManager::SetVolume(SoundChannel::BG, 0.3f);
    SoundManager::Destroy();
    EXPECT_EQ(SoundManager::I, nullptr);
    EXPECT_FALSE(music.valid());
    // Calls on a handle whose manager is gone do nothing and can still be chained, so callers need
    // not check valid() first.
    music.Stop();
    music.FadeIn(1.0f).Pause().UnPause();
    EXPECT_FALSE(music.isPlaying());
    // Destroying twice is allowed, and does not create a manager just to destroy it.
    SoundManager::Destroy();

    // The next use builds a fresh manager.
    EXPECT_FLOAT_EQ(SoundManager::GetVolume(SoundChannel::BG), 1.0f);
    EXPECT_FALSE(SoundManager::IsCached("music"));
    // Ticks the engine once to show that it runs with the new manager after the old one was
    // removed.
    Frames(1);
}

TEST_F(SoundManagerTest, LevelLoadStopsTransientSoundsOnlyWhenConfigured) {
    SoundManager::PlaySFXLoop("short");
    // With the default configuration this must leave the loop playing.
    SoundManager::OnLevelLoaded();
    Frames(1);
    EXPECT_EQ(SoundManager::activeCount(), 1u);
    SoundManager::configuration.stopTransientsOnLevelLoad = true;
    SoundManager::OnLevelLoaded();
    Frames(1);
    EXPECT_EQ(SoundManager::activeCount(), 0u);
}

TEST_F(SoundManagerTest, PositionalSoundFollowsItsNode) {
    Platform::Node& plane = engine.scene().root().AddChild("Plane");
    SoundInterface sound = SoundManager::PlaySFXLoop("short", &plane);
    // The node moves after the sound has started, so the voice can only have the right place if
    // the manager copies it again in the next frame.
    plane.rect().position = {300, 40};
    Frames(1);
    const Platform::Vec2 heard = sound.container()->audioSource->location();
    EXPECT_EQ(heard, plane.worldCenter());
    // The node is destroyed under a playing sound. After one frame the handle must report no
    // location instead of a pointer to a dead node; plane itself must not be used from here on.
    plane.DestroyImmediate();
    Frames(1);
    EXPECT_EQ(sound.location(), nullptr);
}

} // namespace
