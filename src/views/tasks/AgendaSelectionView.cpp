/*
 * Carries the agenda choice from a click on an issue to the stored result. Awake binds the nodes
 * and wires the clicks, and Show resets the panel before it makes the toggles live. Picking an
 * issue marks it and enables the continue button, which starts the speech in a routine. Dismissing
 * that speech closes the view and then writes the issue to the session. _lastSelected tells
 * whether there is a pick to confirm, and _speaking keeps a confirmed choice from being confirmed
 * or stored twice.
 */
#include "views/tasks/AgendaSelectionView.h"

#include "content/ContentManager.h"
#include "content/IssueContent.h"
#include "flow/Game.h"
#include "online/WebManager.h"
#include "platform/anim/Animator.h"
#include "platform/resource/LayoutFields.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Node.h"
#include "platform/service/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/ToggleGroup.h"
#include "util/Util.h"
#include "views/tasks/AgendaToggleControl.h"
#include "views/tasks/CongressBackgroundControl.h"
#include "views/tasks/SpeechBubbleControl.h"

namespace {

// The order matters: a position here is cast to IssueType and also indexes TOGGLE_SFX. Index 3,
// for example, binds the node Kids and plays "toggle_youth". Reordering one list means reordering
// the others.
constexpr std::array<const char*, 6> ISSUE_NODES = {"Deficit", "Education", "Energy",
                                                    "Kids",    "Health",    "Security"};

// Null without a content manager, so callers check the result before reading from it.
const IssueContent* Issue(IssueType type) {
    return ContentManager::instance != nullptr ? ContentManager::instance->GetIssue(type) : nullptr;
}

// The toggle's Label child, when it has one, takes the issue's name.
void ShowIssueName(const AgendaToggleControl& toggle, IssueType type) {
    const IssueContent* issue = Issue(type);
    Platform::Node* label = toggle.node().Find("Label");
    Platform::Text* text = label != nullptr ? label->GetComponent<Platform::Text>() : nullptr;
    if (issue != nullptr && text != nullptr) {
        text->setText(issue->name());
    }
}

} // namespace

void AgendaSelectionView::Configure(const Platform::LayoutFields& fields) {
    BaseView::Configure(fields);
    // A layout without the field keeps the key set in the header.
    _defaultText = fields.String("defaultText", _defaultText);
}

void AgendaSelectionView::Awake() {
    _animator = GetComponent<Platform::Animator>();
    _congressBackground = Bind<CongressBackgroundControl>("Backdrop/Chamber");
    _congressBackground->SetHudMode(false);
    _speechBubble = Bind<SpeechBubbleControl>("SpeechBubble");
    _buttonContinue = Bind<Platform::Button>("AgendaPanel/Continue");
    _description = Bind<Platform::Text>("AgendaPanel/Description");
    _toggleGroup = Bind<Platform::ToggleGroup>("AgendaPanel/Issues");
    for (std::size_t i = 0; i < ISSUE_NODES.size(); ++i) {
        AgendaToggleControl* toggle =
            Bind<AgendaToggleControl>(std::string("AgendaPanel/Issues/") + ISSUE_NODES[i]);
        // A null toggle is stored too, so that positions in _issues keep matching the issue
        // indices.
        _issues.push_back(toggle);
        if (toggle != nullptr) {
            ShowIssueName(*toggle, static_cast<IssueType>(i));
            // Captured by value, so each handler keeps the index of its own toggle.
            const int index = static_cast<int>(i);
            _issueClicks.push_back(
                toggle->onClick.Subscribe([this, index](bool) { HandleIssueClick(index); }));
        }
    }
    _continueClick = _buttonContinue->onClick.Subscribe([this] { HandleContinueClick(); });
    _speechDismiss = _speechBubble->onMessageDismiss.Subscribe([this] { HandleSpeechDismiss(); });
}

bool AgendaSelectionView::Show() {
    if (!BaseView::Show()) {
        return false;
    }
    _toggleGroup->SetAllTogglesOff();
    for (AgendaToggleControl* toggle : _issues) {
        if (toggle != nullptr) {
            toggle->setIsOn(false);
            toggle->setInteractable(false);
        }
    }
    _buttonContinue->setInteractable(false);
    // HandleIssueClick ignores a click on _lastSelected, so clearing it lets the issue of an
    // earlier showing be picked again.
    _lastSelected = nullptr;
    _speaking = false;
    // Without a running game the key itself is shown.
    _description->setText(Game::instance != nullptr ? Game::instance->GetString(_defaultText) : _defaultText);
    // Hide fades the music back to 1, so the building volume lasts as long as the view is up.
    FadeMusic(Game::settings().generalSettings.buildingMusicVolume);
    _speechBubble->node().SetActive(false);
    if (_animator != nullptr && _animator->controller() != nullptr) {
        _animator->SetBool("AgendaPanel", true);
    }
    // The chamber is already in view here, so the issues are live at once.
    for (AgendaToggleControl* toggle : _issues) {
        if (toggle != nullptr) {
            toggle->setInteractable(true);
        }
    }
    return true;
}

bool AgendaSelectionView::Hide() {
    if (!BaseView::Hide()) {
        return false;
    }
    FadeMusic(1);
    return true;
}

void AgendaSelectionView::HandleIssueClick(int index) {
    AgendaToggleControl* toggle = _issues[static_cast<std::size_t>(index)];
    // A second click on the marked issue stops here and does not replay its sound.
    if (toggle == nullptr || !toggle->interactable() || toggle == _lastSelected) {
        return;
    }
    if (_lastSelected != nullptr) {
        _lastSelected->setIsSelected(false);
    }
    toggle->setIsSelected(true);
    _selectedIssue = static_cast<IssueType>(index);
    _lastSelected = toggle;
    const IssueContent* issue = Issue(_selectedIssue);
    _description->setText(issue != nullptr ? issue->description() : std::string());
    _buttonContinue->setInteractable(true);
    if (Game::instance != nullptr) {
        Game::instance->PlaySFX(TOGGLE_SFX[static_cast<std::size_t>(index)]);
    }
}

// The button goes dead at once, and _speaking also turns away a click that still arrives before
// the speech is dismissed.
void AgendaSelectionView::HandleContinueClick() {
    if (_lastSelected == nullptr || _speaking) {
        return;
    }
    _speaking = true;
    _buttonContinue->setInteractable(false);
    _speak.Stop();
    _speak = StartRoutine(SpeakRoutine());
}

Platform::Routine AgendaSelectionView::SpeakRoutine() {
    co_await Platform::WaitFrame();
    const IssueContent* issue = Issue(_selectedIssue);
    _speechBubble->node().SetActive(true);
    // No callback is passed: the end of the speech arrives through onMessageDismiss, subscribed in
    // Awake.
    _speechBubble->ShowText(issue != nullptr ? issue->speech() : std::string(), {});
    if (_animator != nullptr && _animator->controller() != nullptr) {
        _animator->SetBool("AgendaPanel", false);
    }
    if (Game::instance != nullptr) {
        // The handle is kept so that dismissing the speech can cut the applause short.
        _applauseSfx = Game::instance->PlaySFX("congress_end_of_speech");
    }
    _congressBackground->Talk();
}

void AgendaSelectionView::HandleSpeechDismiss() {
    if (!_speaking) {
        return;
    }
    // Cleared before anything else, so a repeated dismissal returns above and stores nothing.
    _speaking = false;
    if (_applauseSfx.valid()) {
        _applauseSfx.Stop();
    }
    // The view closes before the session is updated, so anything that Hide runs directly still
    // sees the previous issue there.
    Hide();
    if (Game::instance == nullptr) {
        return;
    }
    Game::instance->session().setIssue(_selectedIssue);
    // Only a logged-in player gets the statistic. Deficit is reported as "Deficit Reduction",
    // while the other issues go out under their enum names.
    if (WebManager::instance != nullptr && WebManager::instance->isLoggedIn()) {
        WebManager::instance->SetStat("Focus Issue",
                                      _selectedIssue == IssueType::Deficit
                                          ? std::string("Deficit Reduction")
                                          : std::string(Utils::Util::EnumName(_selectedIssue)));
    }
}

// Both directions, down in Show and back up in Hide, take the same configured duration.
void AgendaSelectionView::FadeMusic(float volume) {
    if (Game::instance != nullptr) {
        Game::instance->SetMusicVolume(volume, Game::settings().generalSettings.buildingMusicVolumeDuration);
    }
}
