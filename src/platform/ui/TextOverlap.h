#pragma once

#include "platform/ui/TextFit.h"

#include <vector>

namespace Platform {

class Node;
class Renderer;
class Resources;

// Finds the shown texts under a node whose letters reach into another shown text's letters or into
// a control that does not hold them: what a title wrapped or grown at a larger text size runs into
// when its neighbours were not moved to make room.
class TextOverlap {
public:
    static std::vector<TextOverflow> Find(Node& root, Renderer& renderer, Resources& resources);
};

} // namespace Platform
