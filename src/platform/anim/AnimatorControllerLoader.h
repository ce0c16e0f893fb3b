#pragma once

#include "platform/anim/AnimatorController.h"

#include <memory>
#include <string>

namespace Platform {

// A loaded controller, or the first problem found, as "<file>:<line>: <element>: <what>".
struct AnimatorControllerResult {
    std::shared_ptr<const AnimatorController> controller;
    std::string error;

    explicit operator bool() const { return controller != nullptr; }
};

// Reads controller files (docs/ANIMATOR_FORMAT.md). `file` names the source in errors.
class AnimatorControllerLoader {
public:
    static AnimatorControllerResult Parse(const std::string& text, const std::string& file);
    static AnimatorControllerResult LoadFile(const std::string& path);
};

} // namespace Platform
