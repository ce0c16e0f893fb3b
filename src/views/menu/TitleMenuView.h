#pragma once

#include "core/Enumerations.h"
#include "platform/event/Subscription.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/ComponentName.h"
#include "platform/view/BaseView.h"

namespace Platform {
class Animator;
class Button;
class Node;
} // namespace Platform

// The title menu: new game (with the difficulty question), resume, settings, credits, a mascot eagle that can
// be poked, and the publisher's splash. Resuming and starting run on the engine's scheduler, so they
// go on while the menu hides.
class TitleMenuView : public Platform::BaseView {
    FT_COMPONENT(TitleMenuView)

public:
    static constexpr const char* NEW_GAME_FAILED = "Uh oh! You've been disconnected from the server!";
    static constexpr const char* RESUME_FAILED =
        "Uh oh! You've been disconnected from the server so we can't resume your game.";

    // The menu without its splash.
    bool Show() override { return Show(false); }
    bool Show(bool showSplash);

    GameDifficultyType selectedDifficulty() const { return _selectedDifficulty; }
    bool showsSplash() const;

protected:
    void Awake() override;

private:
    void SetOn(bool on);
    void EnterMenu();
    void SkipSplash();
    void PokeEagle();
    void OpenCredits();
    void OpenSettings();
    void AskNewGame();
    void ShowResumeIfSaved();
    void ShowDisconnection(const char* message, Platform::Routine (TitleMenuView::*retry)());

    Platform::Routine SplashRoutine();
    Platform::Routine AskDifficultyRoutine();
    Platform::Routine NewGameRoutine(GameDifficultyType difficulty);
    Platform::Routine RetryNewGameRoutine();
    Platform::Routine StartNewGameRoutine();
    Platform::Routine ResumeRoutine();
    Platform::Routine RetryResumeRoutine();
    Platform::Routine LogoutRoutine();

    Platform::Button* _buttonNewGame = nullptr;
    Platform::Button* _buttonResume = nullptr;
    Platform::Button* _buttonCredits = nullptr;
    Platform::Button* _buttonSettings = nullptr;
    Platform::Button* _buttonEagle = nullptr;
    Platform::Animator* _animatorEagle = nullptr;
    Platform::Animator* _particles = nullptr;
    Platform::Animator* _animator = nullptr;
    Platform::Node* _tarrowSplash = nullptr;
    Platform::Animator* _tarrowAnimator = nullptr;
    Platform::Button* _tarrowSplashButton = nullptr;
    GameDifficultyType _selectedDifficulty = GameDifficultyType::Normal;
    // A new game or a resume is under way: the menu is leaving and takes no second start.
    bool _starting = false;

    Platform::RoutineHandle _splash;
    Platform::Subscription _newGameClick;
    Platform::Subscription _resumeClick;
    Platform::Subscription _creditsClick;
    Platform::Subscription _eagleClick;
    Platform::Subscription _splashClick;
    Platform::Subscription _creditsHidden;
    Platform::Subscription _settingsClick;
};
