#pragma once

#include "core/Enumerations.h"
#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform {
class Animator;
class Image;
} // namespace Platform

// The President's walking figure on the map: body, skin and head layers driven by the animator's
// "Facing" and "Movement". Layout: <AvatarControl heads="art/characters/heads/avatar_"
// handColors="#F5D5B8 ..."/> with the children Figure (the Animator), Figure/Skin, Figure/FrontHead
// and Figure/BackHead.
class AvatarControl : public Platform::Component {
    FT_COMPONENT(AvatarControl)

public:
    enum class Facing : int { None = 0, FrontLeft = 1, FrontRight = 2, BackRight = 3, BackLeft = 4 };
    enum class Movement : int { Idle = 0, Walking = 1, IdleActive = 2 };

    static std::optional<Facing> ParseFacing(const std::string& name);

    void Configure(const Platform::LayoutFields& fields) override;

    void SetFacing(Facing facing);
    void SetMovement(Movement movement);
    void SetAvatar(AvatarType avatar);

    Facing lastFacing() const { return _lastFacing; }
    Movement lastMovement() const { return _lastMovement; }
    Platform::Animator* animator() const { return _animator; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Platform::Animator* _animator = nullptr;
    Platform::Image* _frontHead = nullptr;
    Platform::Image* _backHead = nullptr;
    std::vector<Platform::Image*> _handImages;
    std::vector<Platform::Color> _handColors;
    std::string _heads;
    Facing _lastFacing = Facing::None;
    Movement _lastMovement = Movement::Idle;
};
