/*
 * Drives the title screen from the splash to a new or resumed game. Show brings up the splash or
 * the menu itself, and the buttons then start coroutines: a new game passes through the difficulty
 * question, a timed exit and the creation of the save, while a resume goes from its exit straight
 * to loading. When either save operation fails, ShowDisconnection offers a retry or a logout, and
 * the logout ends by showing the menu again. _starting is shared by these paths: the exit routines
 * set it, and Show clears it.
 */
#include "views/menu/TitleMenuView.h"

#include "flow/Game.h"
#include "flow/GameScreens.h"
#include "online/SaveManager.h"
#include "online/WebManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/WaitState.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/service/Log.h"
#include "platform/ui/Button.h"
#include "platform/view/ViewManager.h"
#include "platform/view/WaitForHide.h"
#include "views/common/GenericMessageView.h"
#include "views/common/SettingsView.h"
#include "views/menu/AvatarSelectionView.h"
#include "views/menu/CreditsView.h"
#include "views/menu/DisconnectionView.h"

namespace {

// Gives null when there is no view manager, so callers test the result before using it.
template <typename T>
T* FindView() {
    return Platform::ViewManager::instance != nullptr ? Platform::ViewManager::instance->GetView<T>()
                                                      : nullptr;
}

bool HasSave() {
    return SaveManager::instance != nullptr && SaveManager::instance->hasSave();
}

bool IsUserLoggedIn() {
    return WebManager::instance != nullptr && WebManager::instance->isLoggedIn();
}

void ShowLoading() {
    if (Game::instance != nullptr) {
        Game::instance->screens().ShowLoading();
    }
}

void HideLoading() {
    if (Game::instance != nullptr) {
        Game::instance->screens().HideLoading();
    }
}

void PlaySfx(const char* name) {
    if (Game::instance != nullptr) {
        Game::instance->PlaySFX(name);
    }
}

} // namespace

// Some paths are bound more than once because one node carries several parts: Eagle is both button
// and animator, and TarrowSplash is node, animator and button.
void TitleMenuView::Awake() {
    _buttonNewGame = Bind<Platform::Button>("Menu/Card/Buttons/NewGame");
    _buttonResume = Bind<Platform::Button>("Menu/Card/Buttons/Resume");
    _buttonCredits = Bind<Platform::Button>("Menu/Card/Buttons/Credits");
    _buttonSettings = Bind<Platform::Button>("Menu/Card/Buttons/Settings");
    _buttonEagle = Bind<Platform::Button>("Eagle");
    _animatorEagle = Bind<Platform::Animator>("Eagle");
    _particles = Bind<Platform::Animator>("Eagle/Sparkles");
    _animator = Bind<Platform::Animator>("Menu");
    _tarrowSplash = BindNode("TarrowSplash");
    _tarrowAnimator = Bind<Platform::Animator>("TarrowSplash");
    _tarrowSplashButton = Bind<Platform::Button>("TarrowSplash");

    _newGameClick = _buttonNewGame->onClick.Subscribe([this] { AskNewGame(); });
    _resumeClick = _buttonResume->onClick.Subscribe([this] {
        // ResumeRoutine sets _starting in its first statement, so a second click during the exit
        // starts nothing.
        if (!_starting) {
            StartLastingRoutine(ResumeRoutine());
        }
    });
    _creditsClick = _buttonCredits->onClick.Subscribe([this] { OpenCredits(); });
    _settingsClick = _buttonSettings->onClick.Subscribe([this] { OpenSettings(); });
    _eagleClick = _buttonEagle->onClick.Subscribe([this] { PokeEagle(); });
    _splashClick = _tarrowSplashButton->onClick.Subscribe([this] { SkipSplash(); });
}

// When the base view refuses to show, this returns false before touching the buttons, the music or
// the splash.
bool TitleMenuView::Show(bool showSplash) {
    if (!BaseView::Show()) {
        return false;
    }
    _starting = false;
    // Resume stays hidden until a save is known to exist. For a logged-in player that is decided
    // in the callback of CheckForSaves; the other callback is empty, so in that case the button
    // remains hidden.
    _buttonResume->node().SetActive(false);
    if (IsUserLoggedIn()) {
        WebManager::instance->CheckForSaves(WhileAlive([this] { ShowResumeIfSaved(); }), [] {});
    } else {
        ShowResumeIfSaved();
    }
    if (Game::instance != nullptr) {
        Game::instance->PlayMusic(Game::MusicType::Intro);
    }
    _tarrowSplash->SetActive(false);
    if (showSplash) {
        _tarrowSplash->SetActive(true);
        SetOn(false);
        _splash = StartRoutine(SplashRoutine());
    } else {
        EnterMenu();
    }
    return true;
}

bool TitleMenuView::showsSplash() const {
    return _tarrowSplash->activeSelf();
}

void TitleMenuView::ShowResumeIfSaved() {
    if (HasSave()) {
        _buttonResume->node().SetActive(true);
    }
}

void TitleMenuView::SetOn(bool on) {
    // A menu shown this frame has not entered its resting state yet; settling it now lets the
    // change show this frame instead of a frame of the resting pose first.
    const bool fresh = !_animator->initialised();
    if (fresh) {
        _animator->Evaluate(0);
    }
    _animator->SetBool("On", on);
    // Tests the value taken before the first Evaluate, so both halves of the settling run for the
    // same menu: one pass to reach the resting state, one to act on the new "On" value.
    if (fresh) {
        _animator->Evaluate(0);
    }
}

void TitleMenuView::EnterMenu() {
    _tarrowSplash->SetActive(false);
    SetOn(true);
    PlaySfx("title_screen_enter");
}

// Left alone, the splash ends when its animator enters the "Complete" state; SkipSplash reaches
// the same EnterMenu early.
Platform::Routine TitleMenuView::SplashRoutine() {
    Platform::WaitState complete(*_tarrowAnimator, "Complete", Platform::StatePhase::Entered);
    co_await std::move(complete);
    EnterMenu();
}

void TitleMenuView::SkipSplash() {
    // Once the splash routine has ended or been stopped, further clicks do nothing, so the menu's
    // entry and its sound are not repeated.
    if (!_splash.running()) {
        return;
    }
    _splash.Stop();
    EnterMenu();
}

void TitleMenuView::PokeEagle() {
    _animatorEagle->SetTrigger("Poke");
    _particles->SetTrigger("Poke");
}

// The view is looked up before hiding, so a missing credits view leaves the menu on screen. The
// one-time subscription brings the menu back without the splash.
void TitleMenuView::OpenCredits() {
    auto* credits = FindView<CreditsView>();
    if (credits == nullptr) {
        Platform::Log::Error("TitleMenuView: CreditsView is not loaded!");
        return;
    }
    Hide();
    credits->Show();
    _creditsHidden = credits->onHide.SubscribeOnce([this](Platform::BaseView&) { Show(false); });
}

// The settings open over the menu, which stays where it is behind them.
void TitleMenuView::OpenSettings() {
    if (_starting) {
        return;
    }
    auto* settings = FindView<SettingsView>();
    if (settings == nullptr) {
        Platform::Log::Error("TitleMenuView: SettingsView is not loaded!");
        return;
    }
    settings->Show();
}

void TitleMenuView::AskNewGame() {
    if (_starting) {
        return;
    }
    auto* message = FindView<GenericMessageView>();
    // The warning appears only when there is a save to lose. Its first callback, for CANCEL, is
    // empty, so the menu simply stays as it was.
    if (HasSave() && message != nullptr) {
        message->Show(
            "Start New Game", "Starting a new game will erase your progress. Continue?", "CANCEL", "NEW GAME",
            {}, [this] { StartLastingRoutine(AskDifficultyRoutine()); }, false);
        return;
    }
    StartLastingRoutine(AskDifficultyRoutine());
}

Platform::Routine TitleMenuView::AskDifficultyRoutine() {
    Platform::WaitEndOfFrame endOfFrame;
    co_await std::move(endOfFrame);
    auto* message = FindView<GenericMessageView>();
    if (message == nullptr) {
        co_return;
    }
    // The question before may still be closing: its hide lands at the end of this frame.
    if (message->visible()) {
        Platform::WaitForHide closed(*message);
        co_await std::move(closed);
    }
    // _starting is still false while this question is open; it is set only once an answer starts
    // NewGameRoutine.
    message->Show(
        "Choose a Difficulty",
        "'Normal' mode has a moderate pace.\n\n'Fast' has a quicker, more challenging pace.", "NORMAL",
        "FAST", [this] { StartLastingRoutine(NewGameRoutine(GameDifficultyType::Normal)); },
        [this] { StartLastingRoutine(NewGameRoutine(GameDifficultyType::Fast)); }, true);
}

Platform::Routine TitleMenuView::NewGameRoutine(GameDifficultyType difficulty) {
    _starting = true;
    // Kept in a member because it is needed after this routine has ended: the success callback of
    // StartNewGameRoutine reads it, also after a retry.
    _selectedDifficulty = difficulty;
    SetOn(false);
    PlaySfx("title_screen_exit");
    Platform::WaitSeconds exit(1);
    co_await std::move(exit);
    ShowLoading();
    Platform::WaitSeconds loading(1);
    co_await std::move(loading);
    // Creating the save is a routine of its own so that a retry can repeat it without playing the
    // menu's exit again.
    StartLastingRoutine(StartNewGameRoutine());
}

Platform::Routine TitleMenuView::StartNewGameRoutine() {
    if (SaveManager::instance == nullptr) {
        Platform::Log::Error("TitleMenuView: no SaveManager to start a new game!");
        ShowDisconnection(NEW_GAME_FAILED, &TitleMenuView::RetryNewGameRoutine);
        co_return;
    }
    // The menu hides only on success. On failure the dialog opens instead, and its retry leads
    // back here, so the cycle can repeat until the save is made or the player logs out.
    SaveManager::instance->NewGame(
        WhileAlive([this] {
            Hide();
            if (Game::instance != nullptr) {
                Game::instance->session().setDifficulty(_selectedDifficulty);
            }
            if (IsUserLoggedIn()) {
                WebManager::instance->StartHeartbeat();
            }
            HideLoading();
            if (auto* avatars = FindView<AvatarSelectionView>()) {
                avatars->Show();
            } else {
                Platform::Log::Error("TitleMenuView: AvatarSelectionView is not loaded!");
            }
        }),
        WhileAlive([this] { ShowDisconnection(NEW_GAME_FAILED, &TitleMenuView::RetryNewGameRoutine); }));
}

Platform::Routine TitleMenuView::RetryNewGameRoutine() {
    Platform::WaitEndOfFrame endOfFrame;
    co_await std::move(endOfFrame);
    ShowLoading();
    Platform::WaitSeconds loading(1);
    co_await std::move(loading);
    StartLastingRoutine(StartNewGameRoutine());
}

Platform::Routine TitleMenuView::ResumeRoutine() {
    _starting = true;
    SetOn(false);
    PlaySfx("title_screen_enter");
    Platform::WaitSeconds exit(1);
    co_await std::move(exit);
    ShowLoading();
    Platform::WaitSeconds loading(1);
    co_await std::move(loading);
    if (SaveManager::instance == nullptr) {
        Platform::Log::Error("TitleMenuView: no SaveManager to resume a game!");
        ShowDisconnection(RESUME_FAILED, &TitleMenuView::RetryResumeRoutine);
        co_return;
    }
    SaveManager::instance->LoadGame(
        WhileAlive([this] {
            Hide();
            if (Game::instance != nullptr) {
                Game::instance->ResumeGame();
            }
        }),
        WhileAlive([this] { ShowDisconnection(RESUME_FAILED, &TitleMenuView::RetryResumeRoutine); }));
}

// Unlike the new-game retry, this repeats the whole ResumeRoutine, including its sound and both
// one-second waits.
Platform::Routine TitleMenuView::RetryResumeRoutine() {
    Platform::WaitEndOfFrame endOfFrame;
    co_await std::move(endOfFrame);
    ShowLoading();
    StartLastingRoutine(ResumeRoutine());
}

// The retry is passed as a member function so both flows can share the dialog; its coroutine is
// created only when the player chooses to retry.
void TitleMenuView::ShowDisconnection(const char* message, Platform::Routine (TitleMenuView::*retry)()) {
    HideLoading();
    auto* dialog = FindView<DisconnectionView>();
    if (dialog == nullptr) {
        Platform::Log::Error("TitleMenuView: DisconnectionView is not loaded!");
        return;
    }
    dialog->Show(WhileAlive([this, retry] { StartLastingRoutine((this->*retry)()); }),
                 WhileAlive([this] { StartLastingRoutine(LogoutRoutine()); }), "RETRY CONNECTION", "LOGOUT",
                 message);
}

Platform::Routine TitleMenuView::LogoutRoutine() {
    if (WebManager::instance != nullptr) {
        WebManager::instance->Logout();
    }
    Hide();
    Platform::WaitEndOfFrame endOfFrame;
    co_await std::move(endOfFrame);
    // Hiding may take longer than the frame just waited for. Show(false) must follow the finished
    // hide, since it then clears _starting and decides afresh whether Resume appears.
    if (visible()) {
        Platform::WaitForHide hidden(*this);
        co_await std::move(hidden);
    }
    Show(false);
    HideLoading();
}
