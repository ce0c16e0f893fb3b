#pragma once

#include "platform/anim/StateBehaviour.h"

#include <string>

namespace Lanthorn::Audio {

// Plays a sound each time the animation state it is attached to is entered
// (<behaviour type="PlaySound" sound="Sounds/diplo_stamp"/> in a controller file).
class PlaySound : public Platform::StateBehaviour {
public:
    explicit PlaySound(std::string sound);

    const std::string& sound() const { return _sound; }

    void OnStateEnter(Platform::AnimatorPlayback& animator, int layer) override;

private:
    std::string _sound;
};

} // namespace Lanthorn::Audio
