#pragma once

#include "platform/scene/Component.h"

namespace Platform {

// Clips the node's descendants to its rectangle, for drawing and for pointers.
class RectMask : public Component {};

} // namespace Platform
