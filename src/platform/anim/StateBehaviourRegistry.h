#pragma once

#include "platform/anim/AnimatorController.h"
#include "platform/anim/StateBehaviour.h"

#include <functional>
#include <memory>
#include <string>

namespace Platform {

// Builds the hooks that controller files attach to states with <behaviour type="...">.
// Game code registers its types (sounds on state entry, ...) before views load; "StateListener"
// is built in.
class StateBehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<StateBehaviour>(const StateBehaviourSpec& definition)>;

    static void Register(const std::string& type, Factory factory);
    static void Unregister(const std::string& type);
    // Null for a type nobody registered.
    static std::unique_ptr<StateBehaviour> Create(const StateBehaviourSpec& definition);
};

} // namespace Platform
