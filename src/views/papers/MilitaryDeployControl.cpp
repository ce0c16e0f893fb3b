/*
 * Lets the player pick one of five forces and confirm it. Toggle changes arrive in HandleToggle,
 * which keeps _selectedForce and the assign button in step, and a click on that button raises
 * onForceAssigned with the current choice. _canChangeForce gates the toggles, so their changes
 * count only between Open and Close. SetContent and Open use the controls bound in Awake, so Awake
 * has to come first.
 */
#include "views/papers/MilitaryDeployControl.h"

#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "views/papers/MilitaryContentControl.h"

#include <utility>

namespace {

using ArmedForce = MilitaryTaskContent::ArmedForce;

// A row's place is also its index in _toggles and _toggleChanges. Awake walks the table by
// FORCE_COUNT, so a new force needs that count raised too.
constexpr std::pair<const char*, ArmedForce> FORCES[] = {{"Forces/Army", ArmedForce::Army},
                                                         {"Forces/Navy", ArmedForce::Navy},
                                                         {"Forces/AirForce", ArmedForce::Airforce},
                                                         {"Forces/Marines", ArmedForce::Marines},
                                                         {"Forces/CoastGuard", ArmedForce::CoastGuard}};

} // namespace

void MilitaryDeployControl::Awake() {
    _animator = GetComponent<Platform::Animator>();
    _content = Bind<MilitaryContentControl>("Content");
    _toggleGroup = Bind<Platform::ToggleGroup>("Forces");
    _buttonAssign = Bind<Platform::Button>("Assign");
    for (std::size_t i = 0; i < FORCE_COUNT; ++i) {
        const auto [path, force] = FORCES[i];
        _toggles[i] = Bind<Platform::Toggle>(path);
        // The init capture copies the force, as a C++17 lambda cannot capture a structured binding
        // by name.
        _toggleChanges[i] = _toggles[i]->onValueChanged.Subscribe(
            [this, force = force](bool on) { HandleToggle(force, on); });
    }
    _assignClick = _buttonAssign->onClick.Subscribe([this] {
        if (_selectedForce) {
            onForceAssigned.Raise(*_selectedForce);
        }
    });
}

void MilitaryDeployControl::SetContent(const MilitaryTaskContent& content) {
    _content->SetContent(content);
}

void MilitaryDeployControl::Open() {
    // Switching the toggles off reports each change; none may count as a choice.
    _canChangeForce = false;
    _toggleGroup->SetAllTogglesOff();
    for (Platform::Toggle* toggle : _toggles) {
        toggle->setIsOn(false);
    }
    _buttonAssign->setInteractable(false);
    SetOn(true);
    // HandleToggle ignored the switching off above, so the old choice has to be dropped by hand.
    _selectedForce.reset();
    _canChangeForce = true;
}

void MilitaryDeployControl::Close() {
    SetOn(false);
    // _selectedForce is kept, so selectedForce() still answers after closing, until the next Open.
    _canChangeForce = false;
}

void MilitaryDeployControl::HandleToggle(ArmedForce force, bool on) {
    if (!_canChangeForce) {
        return;
    }
    // The group switches the old choice off after the new one came on: that is not a new choice.
    if (!on) {
        // Going from Army to Navy, Army's "off" finds Navy on and changes nothing. Only when the
        // last toggle goes off is the choice dropped.
        if (!_toggleGroup->AnyTogglesOn()) {
            _selectedForce.reset();
            _buttonAssign->setInteractable(false);
        }
        return;
    }
    // An empty optional equals no force, so the first choice always passes this test.
    if (_selectedForce == force) {
        return;
    }
    _selectedForce = force;
    _buttonAssign->setInteractable(_toggleGroup->AnyTogglesOn());
    onForceSelected.Raise(force);
}

void MilitaryDeployControl::SetOn(bool on) {
    if (_animator != nullptr && _animator->controller() != nullptr) {
        _animator->SetBool("On", on);
    }
}
