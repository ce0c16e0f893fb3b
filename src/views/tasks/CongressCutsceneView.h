#pragma once

#include "platform/event/Subscription.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/ComponentName.h"
#include "platform/view/BaseView.h"

class AvatarControl;

namespace Platform {
class Animator;
class Image;
} // namespace Platform

// The President walks into the House chamber before a speech. The view hides itself when its
// animation reaches the state "Complete"; callers wait for its hide event. Layout: an Animator, the
// walking figures Player/Female and Player/Male (AvatarControl), VicePresident/Head and Speaker/Head.
class CongressCutsceneView : public Platform::BaseView {
    FT_COMPONENT(CongressCutsceneView)

public:
    bool Show() override;

protected:
    void Awake() override;

private:
    Platform::Routine WalkRoutine();

    Platform::Animator* _animator = nullptr;
    AvatarControl* _female = nullptr;
    AvatarControl* _male = nullptr;
    AvatarControl* _avatarControl = nullptr;
    Platform::Image* _vpHead = nullptr;
    Platform::Image* _speakerHead = nullptr;
    Platform::Subscription _stateEntered;
    Platform::RoutineHandle _walk;
};
