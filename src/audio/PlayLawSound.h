#pragma once

#include "platform/anim/StateBehaviour.h"

#include <string>

namespace Platform {
class AnimatorPlayback;
}

namespace Lanthorn::Audio {

// Like PlaySound, but the sound is chosen at run time by the control that drives the animator
// (a feedback mark sounds right or wrong).
class PlayLawSound : public Platform::StateBehaviour {
public:
    PlayLawSound() = default;
    explicit PlayLawSound(std::string soundName) : _soundName(std::move(soundName)) {}

    // The animator's first PlayLawSound, or null.
    static PlayLawSound* Find(Platform::AnimatorPlayback& animator);

    const std::string& soundName() const { return _soundName; }
    void setSoundName(std::string name) { _soundName = std::move(name); }

    void OnStateEnter(Platform::AnimatorPlayback& animator, int layer) override;

private:
    std::string _soundName;
};

} // namespace Lanthorn::Audio
