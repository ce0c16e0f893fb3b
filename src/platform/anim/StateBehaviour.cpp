/*
 * Empty default hooks, so a behaviour overrides just the moments it cares about.
 */
#include "platform/anim/StateBehaviour.h"

namespace Platform {

void StateBehaviour::OnStateEnter(AnimatorPlayback&, int) {}
void StateBehaviour::OnStateUpdate(AnimatorPlayback&, int, float) {}
void StateBehaviour::OnStateExit(AnimatorPlayback&, int, float) {}

} // namespace Platform
