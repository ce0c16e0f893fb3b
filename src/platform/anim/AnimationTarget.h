#pragma once

#include "platform/anim/AnimatedProperty.h"
#include "platform/anim/AnimationClip.h"

#include <memory>
#include <string>

namespace Platform {

// One property of one node, resolved once when an animator binds its clips.
class PropertySink {
public:
    virtual ~PropertySink() = default;
    virtual void Write(const AnimatedValue& value) = 0;
};

// What clips write into: the animator's node tree in the game, a recorder in tests.
class AnimationTarget {
public:
    virtual ~AnimationTarget() = default;
    // Null when the path names no node, or the node cannot take the property.
    virtual std::unique_ptr<PropertySink> Bind(const std::string& path, AnimatedProperty property) = 0;
};

} // namespace Platform
