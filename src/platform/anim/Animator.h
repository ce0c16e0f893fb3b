#pragma once

#include "platform/anim/AnimatorPlayback.h"
#include "platform/anim/NodeAnimationTarget.h"
#include "platform/event/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <memory>
#include <string>

namespace Platform {

// Runs an animator controller on its node once per frame, in the engine's animation step.
// Layout: <Animator controller="Animators/PaperSwap" speed="1"/>. Deactivating the node rewinds it:
// it starts again from the default states with default parameters when next active.
class Animator : public Component, public AnimatorPlayback {
    FT_COMPONENT(Animator)

public:
    Animator();
    ~Animator() override;

    // "Animators/Name" (with or without ".xml"), read through the engine's resources. A file that is
    // missing or malformed is logged as an error and leaves the animator without a controller.
    bool LoadController(const std::string& path);

    void Configure(const LayoutFields& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<NodeAnimationTarget> _target;
    Subscription _animate;
};

} // namespace Platform
