#pragma once

#include "core/Enumerations.h"
#include "platform/render/Geometry.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <string>
#include <vector>

namespace Platform {
class Animator;
class Image;
} // namespace Platform

// The President facing the viewer on the screens around the map: the body of the avatar's build,
// its hands and its head, bobbing while idle and talking on cue. Layout:
// <AvatarFrontControl heads="art/characters/heads/avatar_" bodies="art/characters/body/"
// handColors="#F5D5B8 ..." sessionAvatar="true"/> with children Figure (its Animator takes the
// integer "Body", the bools "Bobble/Idle" and "Newscast/Chat" and the trigger "Bobble/Chat1"),
// Figure/Body, Figure/Skin and Figure/Head. With sessionAvatar, the figure shows the session's
// avatar each time it appears.
class AvatarFrontControl : public Platform::Component {
    FT_COMPONENT(AvatarFrontControl)

public:
    void Configure(const Platform::LayoutFields& fields) override;

    void SetAvatar(AvatarType avatar);
    void Talk();
    void LoopingTalk(bool active);
    void Bobble(bool active);

    AvatarType avatar() const { return _avatar; }
    bool isLoopingTalk() const { return _isLoopingTalk; }
    // 1 for the feminine build, 2 for the masculine.
    static int BodyOf(AvatarType avatar);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Routine RestartRoutine();

    std::string _heads = "art/characters/heads/avatar_";
    std::string _bodies = "art/characters/body/";
    std::vector<Platform::Color> _handColors;
    bool _sessionAvatar = false;
    Platform::Animator* _animator = nullptr;
    Platform::Image* _body = nullptr;
    Platform::Image* _skin = nullptr;
    Platform::Image* _head = nullptr;
    AvatarType _avatar = AvatarType::Avatar0;
    bool _isLoopingTalk = false;
};
