#pragma once

#include "platform/anim/AnimationTarget.h"
#include "platform/render/Geometry.h"

#include <map>
#include <string>

namespace Platform {

class Node;

// Resolves clip paths below a node and writes the node properties and UI values they name:
// position, size, scale, rotation and the active flag on the node; colour on its graphic; alpha on
// its canvas group, else its graphic; fill amount and sprite on its image. An offset is added to
// where the layout put the node: the position found at the first bind of that path, kept across
// later binds so that a node hidden while moved comes back to the same place.
class NodeAnimationTarget : public AnimationTarget {
public:
    explicit NodeAnimationTarget(Node& root) : _root(root) {}

    std::unique_ptr<PropertySink> Bind(const std::string& path, AnimatedProperty property) override;

private:
    Node& _root;
    std::map<std::string, Vec2> _layoutPositions;
};

} // namespace Platform
