#pragma once

namespace Platform {
class ComponentRegistry;
}

namespace Lanthorn::Audio {

// Makes the audio classes known to layout and controller files: the component "UISounds" and the
// state behaviours "PlaySound" (attribute sound) and "PlayLawSound" (attribute soundName).
struct AudioComponents {
    static void Register(Platform::ComponentRegistry& registry);
};

} // namespace Lanthorn::Audio
