/*
 * Decides whether a building's label is expanded and paints it by whether the building is open.
 * Pointer, key focus and closed-click input set separate flags, and Refresh combines them into one
 * bool for the animator. The building's events arrive through the subscriptions made in Awake,
 * while key focus has no event here and is polled in Update. Availability takes its own path
 * through HandleAvailableChange, which recolours the images and has ShowState pick the text.
 */
#include "views/map/BuildingTooltipControl.h"

#include "content/ContentManager.h"
#include "content/HelpContent.h"
#include "content/LocalizationManager.h"
#include "flow/Game.h"
#include "platform/anim/Animator.h"
#include "platform/resource/LayoutFields.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/FocusTarget.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"
#include "views/map/BuildingControl.h"

// The member's current value is passed as the fallback, so an attribute left out of the layout
// keeps the default set in the class.
void BuildingTooltipControl::Configure(const Platform::LayoutFields& fields) {
    _buildingPath = fields.String("building", _buildingPath);
    _department = fields.String("department", _department);
    _openKey = fields.String("openKey", _openKey);
    _openByKeysKey = fields.String("openByKeysKey", _openByKeysKey);
    _closedKey = fields.String("closedKey", _closedKey);
    _availableColor = fields.ColorValue("availableColor", _availableColor);
    _unavailableColor = fields.ColorValue("unavailableColor", _unavailableColor);
    _iconUnavailableAlpha = fields.Float("iconUnavailableAlpha", _iconUnavailableAlpha);
    _closedNoticeTime = fields.Float("closedNoticeTime", _closedNoticeTime);
}

void BuildingTooltipControl::Awake() {
    _building = Bind<BuildingControl>(_buildingPath);
    _animator = GetComponent<Platform::Animator>();
    _textLabel = Bind<Platform::Text>("Small/Label");
    _stateLabel = Bind<Platform::Text>("Large/State");
    _tintImages = {Bind<Platform::Image>("Small"), Bind<Platform::Image>("Large")};
    _icon = {Bind<Platform::Image>("Small/Icon")};
    // The department completes the help key, so "Defense" looks up "Instructions_Defense". Without
    // a content manager or a matching entry the label keeps the text it already has.
    const HelpContent* help = ContentManager::instance != nullptr
                                  ? ContentManager::instance->GetHelp("Instructions_" + _department)
                                  : nullptr;
    if (help != nullptr) {
        _textLabel->setText(help->title());
    }
    _available =
        _building->onAvailableChange.Subscribe([this](bool available) { HandleAvailableChange(available); });
    _pointerOver = _building->onPointerOver.Subscribe([this](bool over) {
        _overBuilding = over;
        if (!over) {
            // Forgets the first tap, so after the pointer has left, the next tap expands the label
            // again instead of starting a walk.
            _isActive = false;
        }
        Refresh();
    });
    // May be null; Update then treats the building as never focused.
    _focusTarget = _building->GetComponent<Platform::FocusTarget>();
    _closedClick = _building->onClosedClick.Subscribe([this] { HandleClosedClick(); });
    // Paints the present state without waiting for a change. It must follow the binds above, since
    // it writes to the icon, the tinted images and the state label.
    HandleAvailableChange(_building->isAvailable());
}

// Drops hover, press and notice left from the last time the label was active. The keyboard and
// focus flags stay, because Update compares them with the live input.
void BuildingTooltipControl::OnEnable() {
    _isDown = false;
    _isActive = false;
    _overBuilding = false;
    _overTooltip = false;
    _closedNotice = false;
    Refresh();
}

void BuildingTooltipControl::Update() {
    // The focus shows from a key until the pointer is used, and the pointer counts again only then: of
    // a building with the focus and another under the pointer, the one the player used last is labelled.
    const Platform::UiInput& input = engine().input();
    const bool keyboard = input.focusVisible();
    const bool focused = keyboard && _focusTarget != nullptr && input.focused() == _focusTarget;
    if (focused == _focused && keyboard == _keyboard) {
        return;
    }
    _focused = focused;
    // The wording depends on the input device but not on focus, so a move of focus alone needs no
    // new text.
    if (keyboard != _keyboard) {
        _keyboard = keyboard;
        ShowState();
    }
    Refresh();
}

void BuildingTooltipControl::OnDestroy() {
    // The waiting routine writes to members when it resumes, so it must not outlive the component.
    _closedNoticeRoutine.Stop();
}

const std::string& BuildingTooltipControl::label() const {
    return _textLabel->text();
}

const std::string& BuildingTooltipControl::stateText() const {
    return _stateLabel->text();
}

bool BuildingTooltipControl::HandlesPointer(Platform::PointerEventType type) const {
    return type == Platform::PointerEventType::Enter || type == Platform::PointerEventType::Exit ||
           type == Platform::PointerEventType::Down || type == Platform::PointerEventType::Up;
}

void BuildingTooltipControl::OnPointer(Platform::PointerEventType type, const Platform::PointerEventData&) {
    switch (type) {
    case Platform::PointerEventType::Enter:
        _overTooltip = true;
        _building->setIsOverTooltip(true);
        Refresh();
        break;
    case Platform::PointerEventType::Exit:
        _overTooltip = false;
        _isActive = false;
        _building->setIsOverTooltip(false);
        Refresh();
        break;
    case Platform::PointerEventType::Down:
        _isDown = true;
        break;
    case Platform::PointerEventType::Up:
        // A release counts only after a press on this label. The first such release finds
        // _isActive false and expands; the second finds it true and calls GotoBuilding. An Exit
        // between them starts the count over.
        if (!_isDown) {
            return;
        }
        _isDown = false;
        if (!_isActive) {
            if (Game::instance != nullptr) {
                Game::instance->PlaySFX("tooltip_expand");
            }
            _isActive = true;
            Refresh();
        } else if (_building->GotoBuilding() && Game::instance != nullptr) {
            Game::instance->PlaySFX("click_to_move_indicator");
        }
        break;
    default:
        break;
    }
}

// Clears the tap and the notice but not hover or focus, so a label under the pointer can stay
// expanded.
void BuildingTooltipControl::HideTooltip() {
    _isActive = false;
    _closedNotice = false;
    Refresh();
}

void BuildingTooltipControl::HandleAvailableChange(bool available) {
    for (Platform::Image* icon : _icon) {
        Platform::Color color = icon->color();
        color.a = available ? 1.0f : _iconUnavailableAlpha;
        icon->setColor(color);
    }
    const Platform::Color& tint = available ? _availableColor : _unavailableColor;
    for (Platform::Image* image : _tintImages) {
        // Takes red, green and blue from the tint and keeps the image's own alpha, so an alpha
        // given in either layout colour has no effect.
        image->setColor({tint.r, tint.g, tint.b, image->color().a});
    }
    ShowState();
}

// Closed takes precedence over the choice between key and click wording. Availability is read from
// the building itself, so Update can call this without an event.
void BuildingTooltipControl::ShowState() {
    // A keyboard player is told the key, not the click.
    const std::string& key = !_building->isAvailable() ? _closedKey : _keyboard ? _openByKeysKey : _openKey;
    const auto text = Lanthorn::Localization::LocalizationManager::instance != nullptr
                          ? Lanthorn::Localization::LocalizationManager::instance->GetString(key)
                          : std::nullopt;
    // Falls back to the key itself, so a missing translation shows as a readable key and not as an
    // empty label.
    _stateLabel->setText(text.value_or(key));
}

void BuildingTooltipControl::HandleClosedClick() {
    _closedNotice = true;
    Refresh();
    // Restarts the wait for a repeated click. With 2 seconds and clicks at 0 and 1.5, the notice
    // ends at 3.5; the first wait, left running, would end it at 2.
    _closedNoticeRoutine.Stop();
    _closedNoticeRoutine = StartRoutine(ClosedNoticeRoutine());
}

Platform::Routine BuildingTooltipControl::ClosedNoticeRoutine() {
    co_await Platform::WaitSeconds(_closedNoticeTime);
    _closedNotice = false;
    Refresh();
}

// Keyboard mode masks the tap and hover flags without clearing them, so they count again once the
// pointer is used. The closed notice stands outside that test and shows with either device.
void BuildingTooltipControl::Refresh() {
    _shown = ((_isActive || _overBuilding || _overTooltip) && !_keyboard) || _focused || _closedNotice;
    if (_animator != nullptr) {
        _animator->SetBool("Tooltip", _shown);
    }
}
