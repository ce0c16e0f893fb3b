/*
 * Answers lookups on loaded controller data: a behaviour's attribute, a parameter's index and a
 * state's length.
 */
#include "platform/anim/AnimatorController.h"

namespace Platform {

const std::string* StateBehaviourSpec::Attribute(const std::string& attributeName) const {
    // The first match wins when a name is repeated. The returned pointer refers into attributes,
    // so changing that vector can invalidate it.
    for (const auto& [key, value] : attributes) {
        if (key == attributeName) {
            return &value;
        }
    }
    return nullptr;
}

std::optional<int> AnimatorController::FindParameter(const std::string& parameterName) const {
    const auto found = parameterIndex.find(parameterName);
    if (found == parameterIndex.end()) {
        return std::nullopt;
    }
    return found->second;
}

float AnimatorController::StateLength(const AnimatorStateData& state) const {
    // The state's speed is not applied: a 2-second clip at speed 2 still gives 2.
    return state.clip < 0 ? 0.0f : clips[static_cast<std::size_t>(state.clip)].length;
}

} // namespace Platform
