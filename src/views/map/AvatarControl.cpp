/*
 * Drives the walking figure's animator and swaps its head sprites and skin colour. Facing and
 * movement are recorded on each call and passed to the animator as the enums' integer values once
 * it is ready; OnEnable replays the recorded pair.
 */
#include "views/map/AvatarControl.h"

#include "platform/anim/Animator.h"
#include "platform/resource/LayoutFields.h"
#include "platform/scene/Node.h"
#include "platform/service/Log.h"
#include "platform/ui/Image.h"

#include <array>
#include <utility>

// Matching is exact and case-sensitive; an unknown name gives no value, which differs from the
// valid facing None.
std::optional<AvatarControl::Facing> AvatarControl::ParseFacing(const std::string& name) {
    static constexpr std::array<std::pair<const char*, Facing>, 5> NAMES = {{
        {"None", Facing::None},
        {"FrontLeft", Facing::FrontLeft},
        {"FrontRight", Facing::FrontRight},
        {"BackRight", Facing::BackRight},
        {"BackLeft", Facing::BackLeft},
    }};
    for (const auto& [text, facing] : NAMES) {
        if (name == text) {
            return facing;
        }
    }
    return std::nullopt;
}

void AvatarControl::Configure(const Platform::LayoutFields& fields) {
    Component::Configure(fields);
    _heads = fields.String("heads", _heads);
    _handColors = fields.ColorList("handColors", std::move(_handColors));
}

void AvatarControl::Awake() {
    _animator = Bind<Platform::Animator>("Figure");
    _frontHead = Bind<Platform::Image>("Figure/FrontHead");
    _backHead = Bind<Platform::Image>("Figure/BackHead");
    _handImages.push_back(Bind<Platform::Image>("Figure/Skin"));
}

void AvatarControl::OnEnable() {
    if (_animator->initialised()) {
        _animator->SetInteger("Facing", static_cast<int>(_lastFacing));
        _animator->SetInteger("Movement", static_cast<int>(_lastMovement));
    }
}

void AvatarControl::SetFacing(Facing facing) {
    _lastFacing = facing;
    // Before Awake _animator is still null, so the awoken check has to come first.
    if (awoken() && _animator->initialised()) {
        _animator->SetInteger("Facing", static_cast<int>(facing));
    }
}

void AvatarControl::SetMovement(Movement movement) {
    _lastMovement = movement;
    if (awoken() && _animator->initialised()) {
        _animator->SetInteger("Movement", static_cast<int>(movement));
    }
}

// Needs Awake to have bound the images. The avatar's number selects both files and colour: 2
// appends "2_front.svg" and "2_back.svg" to the heads prefix and takes the third hand colour.
void AvatarControl::SetAvatar(AvatarType avatar) {
    const auto index = static_cast<std::size_t>(avatar);
    const std::string head = _heads + std::to_string(index);
    _frontHead->setSprite(head + "_front.svg");
    _backHead->setSprite(head + "_back.svg");
    // With too few colours configured, the new head stays and the skin keeps its former colour.
    if (index >= _handColors.size()) {
        Platform::Log::Error("AvatarControl " + node().name() + ": no hand colour for avatar " +
                             std::to_string(index));
        return;
    }
    for (Platform::Image* image : _handImages) {
        image->setColor(_handColors[index]);
    }
}
