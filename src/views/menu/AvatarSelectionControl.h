#pragma once

#include "core/Enumerations.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <string>

namespace Platform {
class Animator;
class Node;
class Toggle;
} // namespace Platform

// One candidate of the avatar choice: a front-facing figure on a card, with the toggle and the
// animator on the candidate's own node. The figure under the mount takes the avatar's body, head
// and hand colour.
// Layout: <AvatarSelectionControl avatar="Avatar3" position="3" avatarMount="Card/Figure"/>.
class AvatarSelectionControl : public Platform::Component {
    FT_COMPONENT(AvatarSelectionControl)

public:
    int position() const { return _position; }
    AvatarType avatar() const { return _avatar; }
    Platform::Toggle* toggle() const;
    Platform::Animator* animator() const;
    Platform::Node* avatarMount() const { return _avatarMount; }

    // The figure bobs while the candidate is the chosen one.
    void Bobble(bool active);
    bool bobbing() const { return _bobbing; }

    void Configure(const Platform::LayoutFields& fields) override;

    // The figure's art for an avatar, as the art library composes it.
    static std::string BodySprite(AvatarType avatar);
    static std::string SkinSprite(AvatarType avatar);
    static std::string HeadSprite(AvatarType avatar);
    static Platform::Color HandColor(AvatarType avatar);

protected:
    void Awake() override;

private:
    void SetAvatar(AvatarType avatar);

    std::string _avatarMountPath = "Figure";
    Platform::Node* _avatarMount = nullptr;
    int _position = 0;
    AvatarType _avatar = AvatarType::Avatar0;
    bool _bobbing = false;
};
