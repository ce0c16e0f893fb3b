#pragma once

#include "core/Enumerations.h"
#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <string>
#include <vector>

namespace Platform {
class Animator;
class Image;
class LayoutFields;
class Node;
} // namespace Platform

// The House chamber behind a speech: the Vice President and the Speaker on the rostrum and the
// President facing the members. Each time it is shown the three figures take the session's avatars.
// Layout: <CongressBackgroundControl heads="art/characters/heads/avatar_" skinColors="..."/> with
// VicePresident/Head, Speaker/Head, President (an Animator with the trigger "Talk"), President/Body,
// President/Skin and President/Head.
class CongressBackgroundControl : public Platform::Component {
    FT_COMPONENT(CongressBackgroundControl)

public:
    void Configure(const Platform::LayoutFields& fields) override;

    // In HUD mode the chamber fills the width; otherwise it leaves room at the right.
    void SetHudMode(bool hudMode);
    void Talk();
    AvatarType avatar() const { return _avatar; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::string Head(AvatarType avatar) const;

    Platform::Image* _vpHead = nullptr;
    Platform::Image* _speakerHead = nullptr;
    Platform::Node* _speakerNeck = nullptr;
    Platform::Animator* _president = nullptr;
    Platform::Image* _presidentBody = nullptr;
    Platform::Image* _presidentSkin = nullptr;
    Platform::Image* _presidentHead = nullptr;
    std::string _heads = "art/characters/heads/avatar_";
    std::string _bodies = "art/characters/body/";
    std::vector<Platform::Color> _skinColors;
    AvatarType _avatar = AvatarType::Avatar0;
};
