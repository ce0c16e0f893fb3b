#pragma once

#include <string>

namespace Lanthorn::Audio {

// The clip name of a clip reference from a layout: "Sounds/ui_click.ogg" and "ui_click" both give "ui_click".
std::string SoundName(const std::string& reference);

} // namespace Lanthorn::Audio
