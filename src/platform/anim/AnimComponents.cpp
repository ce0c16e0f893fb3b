/*
 * Registers Animator with the given registry, under its own type.
 */
#include "platform/anim/AnimComponents.h"

#include "platform/anim/Animator.h"
#include "platform/resource/ComponentRegistry.h"

namespace Platform {

void AnimComponents::Register(ComponentRegistry& registry) {
    registry.Register<Animator>();
}

} // namespace Platform
