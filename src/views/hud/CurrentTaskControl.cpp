/*
 * Shows the paper of the current task and moves it between the places laid out for each state.
 * SetTask chooses which mounted paper is visible, while GotoState, the preview methods and Finish
 * change _state; WriteLook then carries the state over to the nodes, the animator and a new glide,
 * which Update plays out frame by frame. The full preview stops the turn clock while it is open
 * and returns to the state it was opened from.
 */
#include "views/hud/CurrentTaskControl.h"

#include "content/BaseTaskContent.h"
#include "content/BillTaskContent.h"
#include "content/ContentManager.h"
#include "content/DiplomacyTaskContent.h"
#include "content/MilitaryTaskContent.h"
#include "flow/Game.h"
#include "flow/GameScreens.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Easing.h"
#include "platform/anim/StateListener.h"
#include "platform/resource/LayoutFields.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/service/Log.h"
#include "platform/ui/Button.h"
#include "util/Util.h"
#include "views/papers/DiplomacyContentControl.h"
#include "views/papers/LawContentControl.h"
#include "views/papers/MilitaryContentControl.h"

#include <algorithm>
#include <array>
#include <utility>

void CurrentTaskControl::Configure(const Platform::LayoutFields& fields) {
    _lawPrefab = fields.String("law", _lawPrefab);
    _militaryPrefab = fields.String("military", _militaryPrefab);
    _diplomacyPrefab = fields.String("diplomacy", _diplomacyPrefab);
    _glideTime = fields.Float("glideTime", _glideTime);
}

void CurrentTaskControl::Awake() {
    _animator = GetComponent<Platform::Animator>();
    _paper = BindNode("Paper");
    _buttonPreview = Bind<Platform::Button>("Paper/Preview");
    _papersMount = BindNode("Paper/Lift/Papers");
    _shadow = BindNode("Paper/Lift/Shadow");
    _places = BindNode("Places");
    _full = BindNode("Full");
    _buttonFull = Bind<Platform::Button>("Full/Paper");
    _previewClick = _buttonPreview->onClick.Subscribe([this] { OpenPreview(); });
    _fullClick = _buttonFull->onClick.Subscribe([this] { ClosePreview(); });
    if (auto* continueButton = BindOptional<Platform::Button>("Full/Continue")) {
        _continueClick = continueButton->onClick.Subscribe([this] { ClosePreview(); });
    }
    // Pointer events other than Enter and Exit leave the hover flag alone.
    _previewPointer =
        _buttonPreview->onPointerEvent.Subscribe([this](Platform::PointerEventType type, const auto&) {
            if (type == Platform::PointerEventType::Enter || type == Platform::PointerEventType::Exit) {
                _hover = type == Platform::PointerEventType::Enter;
                if (_animator != nullptr) {
                    _animator->SetBool("Hover", _hover);
                }
            }
        });
    _lawControl = Utils::Util::Mount<LawContentControl>(_lawPrefab, *_papersMount);
    if (_lawControl != nullptr) {
        _lawControl->setLaw(true);
    }
    _militaryControl = Utils::Util::Mount<MilitaryContentControl>(_militaryPrefab, *_papersMount);
    _diplomacyControl = Utils::Util::Mount<DiplomacyContentControl>(_diplomacyPrefab, *_papersMount);
    // Without one of its papers the control still runs; a task of that kind shows an empty hand.
    for (auto [mounted, name] : {std::pair{_lawControl != nullptr, &_lawPrefab},
                                 std::pair{_militaryControl != nullptr, &_militaryPrefab},
                                 std::pair{_diplomacyControl != nullptr, &_diplomacyPrefab}}) {
        if (!mounted) {
            Platform::Log::Error("CurrentTaskControl: no paper from Prefabs/" + *name);
        }
    }
    // The mounted papers stay hidden until SetTask picks one.
    Utils::Util::ToggleChildren(*_papersMount, false);
    WriteLook();
}

void CurrentTaskControl::OnEnable() {
    // An animator starts over each time the control comes back; it takes the paper's look again.
    WriteLook();
}

void CurrentTaskControl::OnDisable() {
    // Put away open (the HUD hidden): it comes back shut, and the clock is left for the game to start.
    if (_state == State::FullPreview) {
        // Only the fields change here; OnEnable writes the look when the control returns.
        // Listeners still hear that the preview closed, as they would from ClosePreview.
        SetState(_lastState);
        _wasTimePaused = false;
        onFullPreviewHide.Raise();
    }
}

// Derives the whole look from _state, _expired and _hover, so it can be called again at any time,
// and has to be called after one of them changes without its own update. The nodes are set before
// the animator check, so the paper still works without an animator.
void CurrentTaskControl::WriteLook() {
    _paper->SetActive(_state != State::Off);
    GlideToPlace();
    _full->SetActive(_state == State::FullPreview);
    _buttonPreview->setInteractable(_state != State::FullPreview);
    if (_animator == nullptr) {
        return;
    }
    // The animator receives the number of the enum entry, so the order of State matters to its
    // controller as well as to NAMES in GlideToPlace.
    _animator->SetInteger("Position", static_cast<int>(_state));
    _animator->SetBool("Expired", _expired);
    _animator->SetBool("Hover", _hover);
}

// Sets up a glide from wherever the paper is now, so a change of state halfway through a move
// continues without a jump. If the place is missing, the earlier glide, if there is one, keeps its
// old target.
void CurrentTaskControl::GlideToPlace() {
    static constexpr std::array<const char*, 5> NAMES{"Off", "Preview", "FullPreview", "Delegate",
                                                      "Military"};
    const char* name = NAMES[static_cast<std::size_t>(_state)];
    Platform::Node* place = _places->Find(name);
    if (place == nullptr) {
        Platform::Log::Error(std::string("CurrentTaskControl: no place for state ") + name);
        return;
    }
    Platform::RectTransform& rect = _paper->rect();
    _glideFrom = rect.position;
    _scaleFrom = rect.scale.x;
    _glideTo = place->rect().position;
    // The scale fits the paper's width to that of the place: a paper 200 wide going to a place 300
    // wide ends at 1.5. The height of the place is not used, and a paper without width keeps scale
    // 1 to avoid dividing by zero.
    _scaleTo = rect.size.x > 0 ? place->rect().size.x / rect.size.x : 1;
    _glideElapsed = 0;
    _gliding = true;
}

void CurrentTaskControl::Update() {
    if (!_gliding) {
        return;
    }
    _glideElapsed += engine().time().deltaTime();
    // With a glide time of 0.4 and 0.1 elapsed, t is 0.25. A time of zero or less finishes the
    // move in the first update, again without a division by zero.
    const float t = _glideTime <= 0 ? 1 : std::clamp(_glideElapsed / _glideTime, 0.0f, 1.0f);
    const float eased = Platform::ApplyEasing(Platform::Easing::EaseInOut, t);
    Platform::RectTransform& rect = _paper->rect();
    rect.position = {_glideFrom.x + (_glideTo.x - _glideFrom.x) * eased,
                     _glideFrom.y + (_glideTo.y - _glideFrom.y) * eased};
    const float scale = _scaleFrom + (_scaleTo - _scaleFrom) * eased;
    rect.scale = {scale, scale, 1};
    _gliding = t < 1;
}

// The argument is a copy, so SetState(_lastState) swaps the two fields: a preview opened from
// Delegate goes back to Delegate, with FullPreview as the last state. It does not touch the
// screen; callers follow it with WriteLook or leave that to OnEnable.
void CurrentTaskControl::SetState(State state) {
    _lastState = _state;
    _state = state;
}

void CurrentTaskControl::GotoState(State state) {
    SetState(state);
    if (state == State::Off) {
        // A paper that is put away drops its hover, so the next one does not come up already
        // raised by it.
        _hover = false;
    }
    WriteLook();
}

// Changes the paper but not the state, so a caller that wants it seen must also use GotoState when
// the state is Off. An unknown id is logged and leaves the present task and paper in place.
void CurrentTaskControl::SetTask(const std::string& taskId) {
    const auto* content = ContentManager::FindLoaded<BaseTaskContent>(taskId);
    if (content == nullptr) {
        Platform::Log::Error("Task '" + taskId + "' does not exist!");
        return;
    }
    _taskId = taskId;
    // A new paper in hand has not run out, whatever the last one did.
    _expired = false;
    // All papers are hidden first, so at most the one matching the content's type is visible
    // afterwards.
    Utils::Util::ToggleChildren(*_papersMount, false);
    if (const auto* bill = dynamic_cast<const BillTaskContent*>(content); bill && _lawControl) {
        _lawControl->SetContent(*bill);
        _lawControl->node().SetActive(true);
    } else if (const auto* military = dynamic_cast<const MilitaryTaskContent*>(content);
               military && _militaryControl) {
        _militaryControl->SetContent(*military);
        _militaryControl->node().SetActive(true);
    } else if (const auto* letter = dynamic_cast<const DiplomacyTaskContent*>(content);
               letter && _diplomacyControl) {
        _diplomacyControl->SetContent(*letter);
        _diplomacyControl->node().SetActive(true);
    }
    WriteLook();
}

void CurrentTaskControl::ShowPapers() {
    SetPapersShown(true);
}

void CurrentTaskControl::HidePapers() {
    SetPapersShown(false);
}

// Put away, the paper leaves neither its shadow nor its button over the screen that lies on it.
void CurrentTaskControl::SetPapersShown(bool shown) {
    _papersMount->SetActive(shown);
    _shadow->SetActive(shown);
    _buttonPreview->node().SetActive(shown);
}

// Reads the mount's own flag, so the answer does not depend on whether a parent node is hidden.
bool CurrentTaskControl::papersShown() const {
    return _papersMount->activeSelf();
}

void CurrentTaskControl::Expire() {
    _expired = true;
    WriteLook();
}

// Plays the closing animation and then goes to Off. While it runs, _finishAnim turns away a second
// Finish as well as opening or closing the preview.
void CurrentTaskControl::Finish() {
    if (_state != State::Delegate && _state != State::Military) {
        Platform::Log::Error("Finish animation only works in Delegate state.");
        return;
    }
    if (_finishAnim) {
        return;
    }
    _finishAnim = true;
    // The end of the animation can only be awaited if an animator with a controller is on an
    // active node and has a "Finish" listener. Otherwise the control ends at once instead of
    // waiting for an event that would not come.
    Lanthorn::Util::StateListener* listener =
        _animator != nullptr && _animator->controller() != nullptr && node().activeInHierarchy()
            ? Lanthorn::Util::StateListener::Find(*_animator, "Finish")
            : nullptr;
    if (listener == nullptr) {
        EndFinish();
        return;
    }
    // Subscribed before the trigger is set, so the end of the state cannot be missed.
    _finished = listener->onStateEnd.SubscribeOnce([this](Lanthorn::Util::StateListener&) { EndFinish(); });
    _animator->SetTrigger("Action");
}

void CurrentTaskControl::EndFinish() {
    _finished = {};
    _finishAnim = false;
    GotoState(State::Off);
}

void CurrentTaskControl::OpenPreview() {
    // Only Preview and Delegate open into the full view; a paper in the Military state does not.
    if (_finishAnim || !_canPreview || (_state != State::Preview && _state != State::Delegate)) {
        return;
    }
    SetState(State::FullPreview);
    WriteLook();
    onFullPreviewShow.Raise();
    _wasTimePaused = false;
    // Remembers whether the clock was stopped here. It is checked after the event, so a timer that
    // a listener has already stopped is not restarted by ClosePreview.
    if (Game::instance != nullptr && Game::instance->turnTimer().active()) {
        Game::instance->turnTimer().Stop();
        _wasTimePaused = true;
    }
}

void CurrentTaskControl::ClosePreview() {
    if (_finishAnim || !_canPreview || _state != State::FullPreview) {
        return;
    }
    SetState(_lastState);
    WriteLook();
    onFullPreviewHide.Raise();
    // The clock resumes only if OpenPreview stopped it and the map is the active screen; on
    // another screen it stays stopped.
    if (_wasTimePaused && Game::instance != nullptr && Game::instance->screens().isMapActive()) {
        Game::instance->turnTimer().Start();
    }
    _wasTimePaused = false;
}

// Follows the state through WriteLook, being false in Off; HidePapers does not affect it, since
// that hides only what lies inside the paper node.
bool CurrentTaskControl::shown() const {
    return _paper->activeSelf();
}
