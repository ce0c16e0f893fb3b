/*
 * Registers the audio component in the registry passed in, and the two state behaviours through
 * the static StateBehaviourRegistry. Each behaviour's factory reads the sound name from the
 * authored attributes when it creates an instance.
 */
#include "audio/AudioComponents.h"

#include "audio/PlayLawSound.h"
#include "audio/PlaySound.h"
#include "audio/UISounds.h"
#include "platform/anim/StateBehaviourRegistry.h"
#include "platform/resource/ComponentRegistry.h"
#include "platform/scene/Component.h"

namespace Lanthorn::Audio {

void AudioComponents::Register(Platform::ComponentRegistry& registry) {
    registry.Register<UISounds>();
    Platform::StateBehaviourRegistry::Register("PlaySound", [](const Platform::StateBehaviourSpec& authored) {
        const std::string* sound = authored.Attribute("sound");
        return std::make_unique<PlaySound>(sound != nullptr ? *sound : std::string());
    });
    Platform::StateBehaviourRegistry::Register(
        "PlayLawSound", [](const Platform::StateBehaviourSpec& authored) {
            const std::string* sound = authored.Attribute("soundName");
            // Without soundName the behaviour stays silent until setSoundName gives it one.
            return std::make_unique<PlayLawSound>(sound != nullptr ? *sound : std::string());
        });
}

} // namespace Lanthorn::Audio
