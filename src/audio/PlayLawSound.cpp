/*
 * Plays, on state entry, whatever sound name the behaviour holds at that moment.
 */
#include "audio/PlayLawSound.h"

#include "audio/SoundManager.h"
#include "platform/anim/AnimatorPlayback.h"

namespace Lanthorn::Audio {

PlayLawSound* PlayLawSound::Find(Platform::AnimatorPlayback& animator) {
    for (Platform::StateBehaviour* behaviour : animator.behaviours()) {
        if (auto* law = dynamic_cast<PlayLawSound*>(behaviour)) {
            return law;
        }
    }
    return nullptr;
}

void PlayLawSound::OnStateEnter(Platform::AnimatorPlayback&, int) {
    // setSoundName has to come before the state is entered; an empty name plays nothing.
    if (!_soundName.empty()) {
        SoundManager::PlaySFX(_soundName);
    }
}

} // namespace Lanthorn::Audio
