/*
 * Checks the background music and the replacement of placeholders in a running world. Playback
 * positions and fades advance with frames, so the music tests step a known time and then compare
 * sample positions or the volume of the BG channel.
 */
#include "FlowWorld.h"

#include <gtest/gtest.h>

namespace {

using Lanthorn::Audio::SoundChannel;
using Lanthorn::Audio::SoundManager;

TEST(GameMusic, SameTrackIsLeftPlaying) {
    FlowWorld world;
    world.game->PlayMusic(Game::MusicType::GamePeaceTime);
    world.Frames(5);
    const auto first = world.game->currentMusic();
    world.game->PlayMusic(Game::MusicType::GamePeaceTime);
    EXPECT_TRUE(world.game->currentMusic() == first);
}

TEST(GameMusic, CrossFadesResumeEachTrackWhereItStopped) {
    FlowWorld world;
    world.game->PlayMusic(Game::MusicType::GamePeaceTime);
    world.Seconds(2);
    world.game->PlayMusic(Game::MusicType::GameWarTime);
    // The position is stored when the other track takes over, and the peace track must resume from
    // it.
    const std::int64_t peaceStopped = world.game->lastMusicTime(Game::MusicType::GamePeaceTime);
    EXPECT_GT(peaceStopped, 0);
    EXPECT_EQ(world.game->currentMusic().name(), "Marble Desk War");
    world.Seconds(3);
    world.game->PlayMusic(Game::MusicType::GamePeaceTime);
    // Exact equality works because no frame has run since the track was started again.
    EXPECT_EQ(world.game->currentMusic().samplePosition(), peaceStopped);
    EXPECT_GT(world.game->lastMusicTime(Game::MusicType::GameWarTime), 0);
}

TEST(GameMusic, FadesAndMute) {
    FlowWorld world;
    SoundManager::SetVolume(SoundChannel::BG, 1);
    world.game->SetMusicVolume(0.4f, 1);
    world.Seconds(0.5f);
    // Halfway through a one-second fade from 1 to 0.4 the volume is 1 - 0.6 / 2 = 0.7.
    EXPECT_NEAR(SoundManager::GetVolume(SoundChannel::BG), 0.7f, 0.05f);
    world.Seconds(1);
    EXPECT_FLOAT_EQ(SoundManager::GetVolume(SoundChannel::BG), 0.4f);
    EXPECT_FLOAT_EQ(world.game->targetMusicVolume(), 0.4f);
    world.game->SetMusicVolume(1, 1);
    world.session().setMuted(true);
    // The fade to 1 has just begun, and muting must override it within one frame. The second fade,
    // requested while muted, is given more than its full length and must stay silent too.
    world.Frames(1);
    EXPECT_FLOAT_EQ(SoundManager::GetVolume(SoundChannel::BG), 0);
    world.game->SetMusicVolume(1, 1);
    world.Seconds(1.5f);
    EXPECT_FLOAT_EQ(SoundManager::GetVolume(SoundChannel::BG), 0);
}

TEST(GameText, PlaceholdersAreReplaced) {
    FlowWorld world;
    GameSession& session = world.session();
    // A nation that is not set becomes empty text; the token does not stay in place.
    EXPECT_EQ(world.game->ParseString("At war with [warNation]."), "At war with .");
    session.setIssue(IssueType::Energy);
    session.setGender(GenderType::Female);
    session.setWarNationId("Varkhelm");
    const std::string issue = world.content->GetIssue(IssueType::Energy)->name();
    const std::string gender = world.localization->GetString("Gender_Female").value_or("?");
    EXPECT_EQ(world.game->ParseString("[issue] and [issue]; [gender] vs [warNation]"),
              issue + " and " + issue + "; " + gender + " vs Varkhelm");
    // Tokens are matched by case, and text that matches none is left as it is.
    EXPECT_EQ(world.game->ParseString("No tokens [Issue]"), "No tokens [Issue]");
}

} // namespace
