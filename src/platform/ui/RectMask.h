#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

namespace Platform {

// Clips the node's descendants to its rectangle, for drawing and for pointers.
class RectMask : public Component {
    FT_COMPONENT(RectMask)
};

} // namespace Platform
