/*
 * Runs the speech as a chain of routines that share the handle _routine, linked by button clicks.
 * Show fills a pool of lines and keeps the buttons locked until the cutscene hides. Continue then
 * leads through IntroRoutine to ChoiceRoutine, which offers two lines, and JudgeRoutine scores the
 * one clicked. This repeats until no choices are left or support reaches its maximum, when
 * EndRoutine puts up a closing message that hides the view. A set _messageCallback means a message
 * is waiting: Continue works then and the option buttons do not.
 */
#include "views/tasks/SpeechView.h"

#include "content/ContentManager.h"
#include "core/SpeechState.h"
#include "flow/Game.h"
#include "online/WebManager.h"
#include "platform/anim/Animator.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Node.h"
#include "platform/service/Log.h"
#include "platform/service/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/view/ViewManager.h"
#include "util/Util.h"
#include "views/tasks/CongressBackgroundControl.h"
#include "views/tasks/CongressCutsceneView.h"

#include <algorithm>

void SpeechView::Awake() {
    _animator = GetComponent<Platform::Animator>();
    _congressBackground = Bind<CongressBackgroundControl>("Chamber");
    _buttonSpeechContinue = Bind<Platform::Button>("Panel/Continue");
    // Layout names count from 1 and the array from 0. The index is captured by value, so each
    // handler keeps its own.
    for (int i = 0; i < 2; ++i) {
        const std::string path = "Panel/Option" + std::to_string(i + 1);
        ChoiceOption& option = _options[static_cast<std::size_t>(i)];
        option.button = Bind<Platform::Button>(path);
        option.content = Bind<Platform::Text>(path + "/Text");
        _optionClicks[static_cast<std::size_t>(i)] =
            option.button->onClick.Subscribe([this, i] { HandleOptionClick(i); });
    }
    _congressBackground->SetHudMode(true);
    _continueClick = _buttonSpeechContinue->onClick.Subscribe([this] { HandleContinueClick(); });
}

bool SpeechView::Show() {
    if (!BaseView::Show()) {
        return false;
    }
    Game& game = *Game::instance;
    GameSession& session = game.session();
    const Settings::General& general = Game::settings().generalSettings;
    // Counts down the choices still to come; JudgeRoutine lowers it after each one.
    _speechCount = general.numCongressOptions;
    ShowMessage(game.GetString(session.warState() == WarState::War ? "Congress_StartWar" : "Congress_Start"),
                [this] {
                    _routine.Stop();
                    _routine = StartRoutine(IntroRoutine());
                });

    // Each choice draws a wrong and a right line of its kind; a kind whose unused lines cannot fill
    // this speech's choices of that kind starts over, so a long term never runs out.
    const int solutionChoices = general.numCongressOptions / 2;
    // An odd number gives the extra choice to problems: 5 choices make 2 solutions and 3 problems.
    // ChoiceRoutine has to split them the same way, or the pool would not fit.
    const int problemChoices = general.numCongressOptions - solutionChoices;
    _availableSpeeches.clear();
    for (SpeechContent::Type type : {SpeechContent::Type::Problem, SpeechContent::Type::Solution}) {
        for (SpeechContent::Answer answer : {SpeechContent::Answer::Wrong, SpeechContent::Answer::Correct}) {
            std::vector<std::pair<SpeechState*, const SpeechContent*>> open;
            std::vector<std::pair<SpeechState*, const SpeechContent*>> all;
            for (const auto& state : session.speeches()) {
                const SpeechContent* speech = ContentManager::instance->GetSpeech(state->id());
                if (state->issue() == session.issue() && speech != nullptr && speech->type() == type &&
                    speech->answer() == answer) {
                    all.emplace_back(state.get(), speech);
                    if (!state->isCompleted()) {
                        open.emplace_back(state.get(), speech);
                    }
                }
            }
            const int needed = type == SpeechContent::Type::Problem ? problemChoices : solutionChoices;
            // If 3 lines are needed and only 2 of 8 are unused, all 8 are marked unused again and
            // enter the pool. The check is made separately for wrong and right lines, as each
            // choice takes one of both.
            if (static_cast<int>(open.size()) < needed) {
                for (const auto& [state, speech] : all) {
                    state->setIsCompleted(false);
                }
                open = all;
            }
            for (const auto& [state, speech] : open) {
                _availableSpeeches.push_back(speech);
            }
        }
    }
    game.SetMusicVolume(general.buildingMusicVolume, general.buildingMusicVolumeDuration);

    _buttonSpeechContinue->setInteractable(false);
    SetOptionsInteractable(false);
    auto* cutscene = Platform::ViewManager::instance->GetView<CongressCutsceneView>();
    auto begin = [this] {
        // Dropped first, so that hiding the cutscene again later does not unlock the buttons a
        // second time.
        _cutsceneHidden = {};
        _congressBackground->Talk();
        _buttonSpeechContinue->setInteractable(true);
        SetOptionsInteractable(true);
    };
    // Without a cutscene the speech opens at once, with the same steps.
    if (cutscene == nullptr) {
        begin();
        return true;
    }
    // Subscribed before Show, so the cutscene cannot hide unnoticed.
    _cutsceneHidden = cutscene->onHide.Subscribe([begin](Platform::BaseView&) { begin(); });
    cutscene->Show();
    return true;
}

bool SpeechView::Hide() {
    if (!BaseView::Hide()) {
        return false;
    }
    _routine.Stop();
    // If this view closes while the cutscene still plays, its end must no longer start the speech.
    _cutsceneHidden = {};
    Game::instance->LeaveBuilding(true);
    // Brings the volume back to 1 after the building level set in Show.
    Game::instance->SetMusicVolume(1, Game::settings().generalSettings.buildingMusicVolumeDuration);
    return true;
}

// Borrows the first option's text for the message, so it must not run while a choice is on offer.
// The callback is kept until Continue is clicked.
void SpeechView::ShowMessage(const std::string& text, std::function<void()> onContinue) {
    _options[0].content->setText(text);
    SetFlag("SpeechStart", true);
    SetFlag("SpeechBubbleButton", true);
    SetFlag("ChoicesOn", true);
    _congressBackground->Talk();
    _messageCallback = std::move(onContinue);
}

void SpeechView::SetOptionsInteractable(bool interactable) {
    for (ChoiceOption& option : _options) {
        option.button->setInteractable(interactable);
    }
}

// Does nothing without an animator or controller, so the speech can run without its animations.
void SpeechView::SetFlag(const char* name, bool value) {
    if (_animator != nullptr && _animator->controller() != nullptr) {
        _animator->SetBool(name, value);
    }
}

void SpeechView::HandleContinueClick() {
    if (!_messageCallback) {
        return;
    }
    auto run = std::move(_messageCallback);
    // Cleared before the call, so another click cannot run it twice and HandleOptionClick begins
    // to accept choices.
    _messageCallback = nullptr;
    run();
}

Platform::Routine SpeechView::IntroRoutine() {
    SetFlag("ChoicesOn", false);
    co_await Platform::WaitSeconds(0.1f);
    SetFlag("SpeechBubbleButton", false);
    SetFlag("SpeechStart", false);
    co_await Platform::WaitSeconds(0.1f);
    StartChoice();
}

// Stops the handle that its callers, IntroRoutine and JudgeRoutine, run on themselves, so it has
// to be the last thing they do.
void SpeechView::StartChoice() {
    _routine.Stop();
    _routine = StartRoutine(ChoiceRoutine());
}

// Takes the line out of the pool, so it cannot come up twice in one speech. Returns null when no
// line of that kind is left.
const SpeechContent* SpeechView::Draw(SpeechContent::Type type, SpeechContent::Answer answer) {
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < _availableSpeeches.size(); ++i) {
        if (_availableSpeeches[i]->type() == type && _availableSpeeches[i]->answer() == answer) {
            candidates.push_back(i);
        }
    }
    if (candidates.empty()) {
        return nullptr;
    }
    // The random number picks an entry of candidates, and that entry is the position in
    // _availableSpeeches.
    const std::size_t at =
        candidates[static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(candidates.size())))];
    const SpeechContent* speech = _availableSpeeches[at];
    _availableSpeeches.erase(_availableSpeeches.begin() + static_cast<std::ptrdiff_t>(at));
    return speech;
}

Platform::Routine SpeechView::ChoiceRoutine() {
    SetFlag("PanelOn", true);
    SetFlag("ChoicesOn", true);
    const int options = Game::settings().generalSettings.numCongressOptions;
    // As the count falls, problems come first and solutions last: with 5 choices, counts 5, 4 and
    // 3 are problems, 2 and 1 solutions.
    const SpeechContent::Type type =
        _speechCount <= options / 2 ? SpeechContent::Type::Solution : SpeechContent::Type::Problem;
    _speechOptions.clear();
    for (SpeechContent::Answer answer : {SpeechContent::Answer::Wrong, SpeechContent::Answer::Correct}) {
        if (const SpeechContent* speech = Draw(type, answer)) {
            _speechOptions.push_back(speech);
        }
    }
    // A choice needs both a wrong and a right line, so if either is missing the speech goes
    // straight to its ending.
    if (_speechOptions.size() < 2) {
        Platform::Log::Error("SpeechView: the content has too few " +
                             std::string(Utils::Util::EnumName(type)) + " lines for " +
                             std::string(Utils::Util::EnumName(Game::instance->session().issue())));
        Finish();
        co_return;
    }
    // The lines were added wrong first, so without this the second button would always be right.
    Utils::Util::ShuffleList(_speechOptions);
    for (std::size_t i = 0; i < _speechOptions.size(); ++i) {
        if (SpeechState* state = Game::instance->session().GetSpeech(_speechOptions[i]->id())) {
            // Both lines count as used once they are offered, whichever is picked, so that later
            // speeches prefer fresh ones.
            state->setIsCompleted(true);
        }
        _options[i].content->setText(Game::instance->ParseString(_speechOptions[i]->content()));
    }
    co_await Platform::WaitSeconds(0.5f);
    // From the second choice on, this lifts the lock that JudgeRoutine set.
    SetOptionsInteractable(true);
}

// Ignores clicks while a message is up or no pair of lines has been drawn. Otherwise it replaces
// the current routine, which also cuts short ChoiceRoutine's final wait.
void SpeechView::HandleOptionClick(int index) {
    if (_messageCallback || _speechOptions.size() < 2) {
        return;
    }
    _routine.Stop();
    _routine = StartRoutine(JudgeRoutine(index));
}

Platform::Routine SpeechView::JudgeRoutine(int index) {
    co_await Platform::WaitFrame();
    Game& game = *Game::instance;
    GameSession& session = game.session();
    const Settings& settings = Game::settings();
    SetOptionsInteractable(false);
    if (_animator != nullptr && _animator->controller() != nullptr) {
        _animator->SetTrigger("Speech/Choice" + std::to_string(index + 1));
    }
    SetFlag("PanelOn", false);
    _congressBackground->Talk();
    game.PlaySwish(0.5f);
    co_await Platform::WaitSeconds(0.75f);
    game.PlaySwish(0.5f);
    co_await Platform::WaitSeconds(0.75f);
    SetFlag("ChoicesOn", false);
    // The button index fits directly, because ChoiceRoutine filled the buttons in the shuffled
    // order of this list.
    const SpeechContent& chosen = *_speechOptions[static_cast<std::size_t>(index)];
    if (chosen.answer() == SpeechContent::Answer::Correct) {
        game.PlaySFX("Applause_short3");
        session.SetAgenda(
            session.agendaSupport() + static_cast<float>(settings.agendaModifiers.speechCorrect), true);
    } else {
        game.PlaySFX("Group_murmur");
        // With support at zero or below, a wrong line leaves it unchanged.
        if (session.agendaSupport() > 0) {
            session.SetAgenda(
                session.agendaSupport() + static_cast<float>(settings.agendaModifiers.speechWrong), true);
        }
    }
    co_await Platform::WaitSeconds(0.5f);
    --_speechCount;
    // Reaching exactly the maximum ends the speech early, even with choices left.
    if (_speechCount > 0 &&
        session.agendaSupport() != static_cast<float>(settings.generalSettings.maxAgendaSupport)) {
        StartChoice();
        co_return;
    }
    Finish();
}

// Reached from ChoiceRoutine when lines run out and from JudgeRoutine after the last choice. Both
// run on the handle stopped here, so they return right after it.
void SpeechView::Finish() {
    SetFlag("SpeechBubbleButton", true);
    _routine.Stop();
    _routine = StartRoutine(EndRoutine());
}

Platform::Routine SpeechView::EndRoutine() {
    co_await Platform::WaitSeconds(0.5f);
    if (_animator != nullptr && _animator->controller() != nullptr) {
        _animator->SetTrigger("SpeechEnd");
    }
    Game& game = *Game::instance;
    // The handle is kept so that the closing callback can cut the applause off if the player
    // continues before it ends.
    _applauseSfx = game.PlaySFX("congress_end_of_speech");
    ShowMessage(game.GetString("Congress_End"), [this] {
        if (_applauseSfx.valid()) {
            _applauseSfx.Stop();
        }
        const GameSession& session = Game::instance->session();
        // The outcome is reported only for a logged-in player, and counts as supported only at
        // full agenda support.
        if (WebManager::instance != nullptr && WebManager::instance->isLoggedIn()) {
            const bool supported = session.agendaSupport() ==
                                   static_cast<float>(Game::settings().generalSettings.maxAgendaSupport);
            WebManager::instance->SetStat("Focus Supported", supported ? "Yes" : "No");
        }
        Hide();
        Game::instance->HideCongressInvitation();
    });
    _buttonSpeechContinue->setInteractable(true);
}
