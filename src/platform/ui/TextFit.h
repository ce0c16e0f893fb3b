#pragma once

#include <string>
#include <vector>

namespace Platform {

class Node;
class Renderer;
class Resources;

struct TextOverflow {
    std::string path; // the node's path in the scene
    std::string text;
    std::string problem;
};

// Finds the shown texts under a node that do not fit their box at the current text scale: a line
// wider than the box, lines taller than it (after shrinking to their minimum size), or a box that
// leaves the screen. What a player at a larger text size would see cut off or spilling over.
class TextFit {
public:
    static std::vector<TextOverflow> Find(Node& root, Renderer& renderer, Resources& resources);
    // Finds the shown texts drawn smaller than their size at the current text scale, shrunk to fit:
    // a player who chose a larger text size gets less than they asked for there.
    static std::vector<TextOverflow> FindShrunk(Node& root, Renderer& renderer, Resources& resources);
};

} // namespace Platform
