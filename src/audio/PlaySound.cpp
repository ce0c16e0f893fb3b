/*
 * Converts the authored name through SoundName once, at construction, and plays the result on
 * state entry.
 */
#include "audio/PlaySound.h"

#include "audio/SoundManager.h"
#include "audio/SoundName.h"

namespace Lanthorn::Audio {

PlaySound::PlaySound(std::string sound) : _sound(SoundName(sound)) {}

void PlaySound::OnStateEnter(Platform::AnimatorPlayback&, int) {
    if (!_sound.empty()) {
        SoundManager::PlaySFX(_sound);
    }
}

} // namespace Lanthorn::Audio
