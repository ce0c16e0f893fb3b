#pragma once

#include "platform/anim/AnimationTarget.h"

namespace Platform {

class Node;

// Resolves clip paths below a node and writes the node properties and UI values they name:
// position, size, scale, rotation and the active flag on the node; colour on its graphic; alpha on
// its canvas group, else its graphic; fill amount and sprite on its image.
class NodeAnimationTarget : public AnimationTarget {
public:
    explicit NodeAnimationTarget(Node& root) : _root(root) {}

    std::unique_ptr<PropertySink> Bind(const std::string& path, AnimatedProperty property) override;

private:
    Node& _root;
};

} // namespace Platform
