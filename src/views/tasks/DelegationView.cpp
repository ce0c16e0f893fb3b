/*
 * Runs the screen of one department, where the President can hand over the task in hand. Awake
 * binds the layout and the permanent button handlers; Show sets up a visit and calls
 * CheckGreeting, which chooses the spoken line and the live buttons from the department and the
 * current task. A change of task during the visit runs CheckGreeting again with the follow-up
 * line. Hide ends the visit, and _canSave, reset by each successful Show, decides whether
 * statistics are sent and is passed on when leaving the building.
 */
#include "views/tasks/DelegationView.h"

#include "content/BaseTaskContent.h"
#include "content/ContentManager.h"
#include "content/DiplomacyTaskContent.h"
#include "content/HelpContent.h"
#include "core/BaseTaskState.h"
#include "core/DiplomacyTaskState.h"
#include "flow/Game.h"
#include "flow/GameServices.h"
#include "platform/anim/Animator.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Node.h"
#include "platform/service/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/view/ViewManager.h"
#include "util/Util.h"
#include "views/hud/HudView.h"
#include "views/papers/MilitaryDeployControl.h"

#include <string_view>
#include <utility>

namespace {

// The screen's departments in the order of their portraits.
constexpr DepartmentType DEPARTMENTS[] = {
    DepartmentType::Education, DepartmentType::Energy,  DepartmentType::Health, DepartmentType::Security,
    DepartmentType::Treasury,  DepartmentType::Airport, DepartmentType::State,  DepartmentType::Defense};

constexpr const char* SECRET_GREETING = "Super secret airplane now boarding...";

// Replaces all occurrences of the marker. The search goes on behind the inserted value, so a value
// that itself contains the marker is not expanded again. "To [taskLocation]" with "Paris" becomes
// "To Paris". The marker must not be empty, since an empty one is found at every position.
std::string Replace(std::string text, std::string_view marker, const std::string& value) {
    for (std::size_t at = text.find(marker); at != std::string::npos;
         at = text.find(marker, at + value.size())) {
        text.replace(at, marker.size(), value);
    }
    return text;
}

// The entry key is used when the screen opens and the later key when the task changes while it is
// open. The delegate flag becomes the state of the delegate button.
struct Greeting {
    const char* entry;
    const char* later;
    bool delegate;
};

// Of the departments in DEPARTMENTS, Education, Energy, Health, Security and Treasury pass this
// test and share one set of texts.
bool IsGeneric(DepartmentType department) {
    return department != DepartmentType::Defense && department != DepartmentType::State &&
           department != DepartmentType::Airport;
}

// Which words greet the President, and whether the delegate button is live, for the task in hand.
Greeting GreetingFor(DepartmentType department, const BaseTaskState* task) {
    using Delegate = DiplomacyTaskState::SelectedDelegate;
    // Without a task the opening line depends on the department, but the follow-up line is the
    // same for all and the button is dead.
    if (task == nullptr) {
        switch (department) {
        case DepartmentType::Defense:
            return {"Department_DefenseNoTask", "Department_GenericDelegateAnother", false};
        case DepartmentType::State:
            return {"Department_StateNoTask", "Department_GenericDelegateAnother", false};
        case DepartmentType::Airport:
            return {"Department_AirportNoTask", "Department_GenericDelegateAnother", false};
        default:
            return {"Department_GenericNoTask", "Department_GenericDelegateAnother", false};
        }
    }
    const TaskType type = task->type();
    // Bills are accepted by the generic departments and by Defense alike, so they are tested
    // before the two are told apart.
    if (IsGeneric(department) || department == DepartmentType::Defense) {
        if (type == TaskType::Bill) {
            return {"Department_GenericGreeting", "Department_GenericAnotherLaw", true};
        }
        if (department != DepartmentType::Defense) {
            return {"Department_GenericWontDelegate", "Department_GenericWontDelegate", false};
        }
        // The delegate flag is false although Defense does take military tasks: CheckGreeting
        // gives those the deploy and stay-out buttons instead.
        if (type == TaskType::Military) {
            return {"Department_DefenseGreeting", "Department_DefenseAnotherMilitary", false};
        }
        return {"Department_DefenseWontDelegate", "Department_DefenseWontDelegate", false};
    }
    // Only State and Airport get this far, and both deal with nothing but diplomacy.
    if (type != TaskType::Diplomacy) {
        return department == DepartmentType::State
                   ? Greeting{"Department_StateWontDelegate", "Department_StateWontDelegate", false}
                   : Greeting{"Department_AirportWontDelegate", "Department_AirportWontDelegate", false};
    }
    const auto* letter = dynamic_cast<const DiplomacyTaskState*>(task);
    // A task that fails the cast counts as having no delegate, and each department then answers
    // that the mission belongs to the other.
    const Delegate delegate = letter != nullptr ? letter->selectedDelegate() : Delegate::None;
    // The chosen delegate decides which of the two departments is live. A letter given to the
    // President enables the button at the Airport and disables it at State; one given to the
    // Secretary of State does the reverse.
    if (department == DepartmentType::State) {
        return delegate == Delegate::SecretaryOfState
                   ? Greeting{"Department_StateGreeting", "Department_StateAnotherDiplomacy", true}
                   : Greeting{"Department_StateAssignedToPresident", "Department_StateAssignedToPresident",
                              false};
    }
    return delegate == Delegate::President
               ? Greeting{"Department_AirportGreeting", "Department_AirportAnotherDiplomacy", true}
               : Greeting{"Department_AirportAssignedToSoS", "Department_AirportAssignedToSoS", false};
}

} // namespace

void DelegationView::Awake() {
    _animator = GetComponent<Platform::Animator>();
    for (std::size_t i = 0; i < DEPARTMENT_COUNT; ++i) {
        // Node names are built from the enumerator names, so renaming an enumerator means renaming
        // its portrait in the layout. Show relies on the portraits having the same order as
        // DEPARTMENTS.
        _portraits[i] =
            BindNode(std::string("Portraits/") + std::string(Utils::Util::EnumName(DEPARTMENTS[i])));
    }
    _header = Bind<Platform::Text>("Info/Header");
    _description = Bind<Platform::Text>("Info/Description");
    _greetings = Bind<Platform::Text>("Speech/Text");
    _buttonDelegate = Bind<Platform::Button>("Actions/Delegate");
    _buttonDelegateText = Bind<Platform::Text>("Actions/Delegate/Label");
    _buttonDeployTroops = Bind<Platform::Button>("Actions/DeployTroops");
    _buttonDontGetInvolved = Bind<Platform::Button>("Actions/DontGetInvolved");
    _buttonLeave = Bind<Platform::Button>("Leave");
    _resultLeave = Bind<Platform::Button>("Result/Leave");
    _resultText = Bind<Platform::Text>("Result/Text");
    _resultHeader = Bind<Platform::Text>("Result/Header");
    for (std::size_t i = 0; i < _secretButtons.size(); ++i) {
        // The nodes count from 1 and the handler from 0: "Secret1" reports index 0.
        _secretButtons[i] = Bind<Platform::Button>("Portraits/Airport/Secret" + std::to_string(i + 1));
        _secretClicks[i] =
            _secretButtons[i]->onClick.Subscribe([this, i] { HandleSecretButton(static_cast<int>(i)); });
    }
    _militaryDeployControl = Bind<MilitaryDeployControl>("Military/Paper");
    _militaryPaper = &_militaryDeployControl->node();
    _newspaperHeadline = Bind<Platform::Text>("Newspaper/Headline");
    _newspaperSubheader = Bind<Platform::Text>("Newspaper/Subheader");
    _newspaperContinue = Bind<Platform::Button>("Newspaper/Continue");
    _feedbackPositive = BindNode("Newspaper/Positive");
    _feedbackNegative = BindNode("Newspaper/Negative");
    // The position of a name here is its index in _newspaperImages, so the order must match the
    // code that selects a picture.
    constexpr const char* IMAGES[IMAGE_COUNT] = {"Army",      "Navy", "Airforce", "DontGetInvolved",
                                                 "HandShake", "Shrug"};
    for (std::size_t i = 0; i < IMAGE_COUNT; ++i) {
        _newspaperImages[i] = BindNode(std::string("Newspaper/Pictures/") + IMAGES[i]);
    }
    // The layout may supply the result texts; where a node is absent, the text already in _strings
    // stays.
    if (auto* success = BindOptional<Platform::Text>("Strings/DelegationSuccess")) {
        _strings.delegationSuccess = success->text();
    }
    if (auto* failed = BindOptional<Platform::Text>("Strings/DelegationFailed")) {
        _strings.delegationFailed = failed->text();
    }

    _delegateClick = _buttonDelegate->onClick.Subscribe([this] { HandleDelegate(); });
    _leaveClick = _buttonLeave->onClick.Subscribe([this] { Hide(); });
    _resultLeaveClick = _resultLeave->onClick.Subscribe([this] { HandleResultLeave(); });
    _deployClick = _buttonDeployTroops->onClick.Subscribe([this] { HandleDeployTroops(); });
    _dontGetInvolvedClick = _buttonDontGetInvolved->onClick.Subscribe([this] { HandleDontGetInvolved(); });
    _continueClick = _newspaperContinue->onClick.Subscribe([this] { HandleNewspaperContinue(); });
    _forceSelected = _militaryDeployControl->onForceSelected.Subscribe(
        [this](ArmedForce force) { HandleForceSelected(force); });
    _forceAssigned = _militaryDeployControl->onForceAssigned.Subscribe([this](ArmedForce force) {
        // Stops a running sequence first, so that two results cannot play over each other.
        _routine.Stop();
        _routine = StartRoutine(MilitaryResultRoutine(force));
    });
    _secrets = {};
}

bool DelegationView::Show() {
    // Reopens the screen for the department set by the last visit.
    return Show(_department);
}

bool DelegationView::Show(DepartmentType department) {
    if (!BaseView::Show()) {
        return false;
    }
    Game& game = *Game::instance;
    // Opened for this visit and dropped in Hide, unlike the button handlers from Awake.
    _currentTaskChanged = game.session().onCurrentTaskChanged.Subscribe(
        [this](const std::optional<std::string>&, std::optional<TaskLocation>) {
            HandleCurrentTaskChanged();
        });
    if (auto* hud = Platform::ViewManager::instance->GetView<HudView>()) {
        _swapStart = hud->onTaskSwapStart.Subscribe([this] {
            if (visible()) {
                SetMainButtonsInteractable(false);
            }
        });
        _swapEnd = hud->onTaskSwapEnd.Subscribe([this] {
            if (visible()) {
                // Only Leave is switched back on here. The state of the other buttons depends on
                // the new task and is set by CheckGreeting.
                _buttonLeave->setInteractable(true);
            }
        });
    }
    const Settings::General& general = Game::settings().generalSettings;
    game.SetMusicVolume(general.buildingMusicVolume, general.buildingMusicVolumeDuration);
    _secrets = {};
    _canSave = false;
    // CheckGreeting compares the task with the button set that is showing, so the visit has to
    // start from a known one: delegate visible, both military buttons hidden.
    _buttonDelegate->node().SetActive(true);
    _buttonDeployTroops->node().SetActive(false);
    _buttonDontGetInvolved->node().SetActive(false);
    _buttonLeave->setInteractable(true);
    _resultLeave->setInteractable(true);
    _militaryPaper->SetActive(false);
    SetFlag("Button/On", true);
    // Has to be set before CheckGreeting, which reads the department from this field.
    _department = department;
    CheckGreeting(true);

    const std::string topic = "Instructions_" + std::string(Utils::Util::EnumName(department));
    const HelpContent* help =
        ContentManager::instance != nullptr ? ContentManager::instance->GetHelp(topic) : nullptr;
    // A department without a help topic gets an empty header and description, so that no text from
    // an earlier visit remains.
    _header->setText(help != nullptr ? game.ParseString(help->title()) : std::string());
    _description->setText(help != nullptr ? game.ParseString(help->content()) : std::string());

    bool supported = false;
    for (std::size_t i = 0; i < DEPARTMENT_COUNT; ++i) {
        const bool shown = DEPARTMENTS[i] == department;
        _portraits[i]->SetActive(shown);
        supported = supported || shown;
    }
    // An unsupported department is logged but does not stop the screen from opening; it just has
    // no portrait.
    if (!supported) {
        Platform::Log::Error("Department type not supported!");
    }
    _buttonDelegateText->setText(department == DepartmentType::Airport ? _strings.actionButtonAirport
                                                                       : _strings.actionButtonDelegate);
    return true;
}

bool DelegationView::Hide() {
    if (!BaseView::Hide()) {
        return false;
    }
    // Released before LeaveBuilding, so that a task change during the departure cannot update a
    // screen that is already hidden.
    _currentTaskChanged = {};
    _swapStart = {};
    _swapEnd = {};
    Game& game = *Game::instance;
    // Statistics go out only after a visit that set _canSave, and only for a logged-in user.
    if (_canSave && game.services().isUserLoggedIn()) {
        const GameSession& session = game.session();
        const std::pair<const char*, int> stats[] = {
            {"Laws Delegated Correctly", session.lawsDelegatedCorrectly()},
            {"Laws Delegated Incorrectly", session.lawsDelegatedIncorrectly()},
            {"Correct Military Actions", session.correctMilitaryActions()},
            {"Incorrect Military Actions", session.incorrectMilitaryActions()},
            {"Diplomatic Missions", session.diplomaciesAsPresident()}};
        for (const auto& [name, value] : stats) {
            game.services().SetStatistic(name, std::to_string(value));
        }
    }
    game.LeaveBuilding(_canSave);
    game.SetMusicVolume(1, Game::settings().generalSettings.buildingMusicVolumeDuration);
    return true;
}

const std::string& DelegationView::greeting() const {
    return _greetings->text();
}

// Looks the task up afresh on each call, because the session's current task may have changed since
// the last one. No current task gives a null _task, which selects the "no task" lines.
void DelegationView::CheckGreeting(bool entry) {
    _militaryPaper->SetActive(false);
    Game& game = *Game::instance;
    const GameSession& session = game.session();
    const auto current = session.currentTaskId();
    _task = current ? session.GetTask(*current) : nullptr;
    const Greeting greeting = GreetingFor(_department, _task);
    std::string text = game.GetString(entry ? greeting.entry : greeting.later);
    // Only the Airport's live greeting gets the destination filled in. If the letter's content is
    // not loaded, the marker is replaced with nothing.
    if (_department == DepartmentType::Airport && greeting.delegate && _task != nullptr) {
        const auto* letter = ContentManager::FindLoaded<DiplomacyTaskContent>(_task->id());
        text =
            Replace(std::move(text), "[taskLocation]", letter != nullptr ? letter->dignitaryLocation() : "");
    }
    SetGreeting(text);
    _buttonDelegate->setInteractable(greeting.delegate);

    // The two military buttons belong to Defense alone, so for other departments the delegate
    // button's state is all there is to set.
    if (_department != DepartmentType::Defense) {
        return;
    }
    const bool military = _task != nullptr && _task->type() == TaskType::Military;
    _buttonDeployTroops->setInteractable(military);
    _buttonDontGetInvolved->setInteractable(military);
    // The delegate button shows exactly when the military pair is hidden, so equal values mean the
    // wrong set is up. A military task with the delegate button active is true == true and swaps;
    // a bill with it active is false == true and changes nothing.
    if (military == _buttonDelegate->node().activeSelf()) {
        SwapButtons(military);
    }
}

void DelegationView::SetGreeting(const std::string& text) {
    _greetings->setText(text);
}

void DelegationView::SwapButtons(bool military) {
    SetTrigger("Button/Change");
    // Cancels a swap still waiting to happen, so the latest request decides which buttons appear.
    _buttonSwap.Stop();
    _buttonSwap = StartRoutine(SwapButtonsRoutine(military));
}

Platform::Routine DelegationView::SwapButtonsRoutine(bool military) {
    // The exchange comes 0.1 seconds after the "Button/Change" trigger, so the old buttons are
    // still active when that animation is triggered.
    co_await Platform::WaitSeconds(0.1f);
    _buttonDelegate->node().SetActive(!military);
    _buttonDeployTroops->node().SetActive(military);
    _buttonDontGetInvolved->node().SetActive(military);
}

void DelegationView::SetMainButtonsInteractable(bool interactable) {
    _buttonDelegate->setInteractable(interactable);
    _buttonDeployTroops->setInteractable(interactable);
    _buttonDontGetInvolved->setInteractable(interactable);
    _buttonLeave->setInteractable(interactable);
}

void DelegationView::HandleCurrentTaskChanged() {
    if (!visible()) {
        return;
    }
    // Everything is locked first, and CheckGreeting then re-enables what suits the new task. It
    // does not touch Leave, which the handler for the end of the HUD's task swap turns on again.
    SetMainButtonsInteractable(false);
    SetTrigger("SpeechChange");
    CheckGreeting(false);
}

// Tracks three hidden Airport buttons that must be pressed in order. The second counts only after
// the first, and the third only after both, so 1, 2, 3 succeeds while 2, 1, 3 does nothing. Extra
// presses do not reset progress: 1, 1, 2, 3 works too.
void DelegationView::HandleSecretButton(int index) {
    if (_department != DepartmentType::Airport) {
        return;
    }
    switch (index) {
    case 0:
        _secrets[0] = true;
        break;
    case 1:
        _secrets[1] = _secrets[1] || _secrets[0];
        break;
    default:
        // The check on _secrets[2] makes the surprise play once per visit; Show clears all three
        // marks.
        if (_secrets[0] && _secrets[1] && !_secrets[2]) {
            _secrets[2] = true;
            SetGreeting(SECRET_GREETING);
            SetTrigger("SpeechChange");
            Game::instance->PlaySFX("fasten_seatbelt_tone01");
        }
        break;
    }
}

std::string DelegationView::DepartmentTitle(DepartmentType department) const {
    const std::string topic = "Instructions_" + std::string(Utils::Util::EnumName(department));
    const HelpContent* help =
        ContentManager::instance != nullptr ? ContentManager::instance->GetHelp(topic) : nullptr;
    // Falls back to the enumerator's name when there is no help topic, so the title is not left
    // blank as the header in Show would be.
    return help != nullptr ? Game::instance->ParseString(help->title())
                           : std::string(Utils::Util::EnumName(department));
}

void DelegationView::SetFlag(const char* name, bool value) {
    // A view without an animator or controller skips the animation, and the rest of the screen's
    // logic carries on.
    if (_animator != nullptr && _animator->controller() != nullptr) {
        _animator->SetBool(name, value);
    }
}

void DelegationView::SetTrigger(const char* name) {
    if (_animator != nullptr && _animator->controller() != nullptr) {
        _animator->SetTrigger(name);
    }
}
