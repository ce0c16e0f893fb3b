#pragma once

#include "platform/render/Geometry.h"

#include <vector>

namespace Platform {

class Focusable;
class Node;
class Scene;

// Where keyboard focus may go: the front-most modal scope's subtree, or every layer when none is shown.
class FocusNavigation {
public:
    // The node of the front-most shown modal FocusScope, or null when none is shown.
    static Node* ModalRoot(Scene& scene);
    // What can take focus under the root and the node its scope shares (every layer when null), in
    // Tab order: by focusOrder, then in the order of the tree.
    static std::vector<Focusable*> Candidates(Scene& scene, Node* root);
    // The candidate nearest to `from` in a direction of the screen (y down); null when none lies there.
    static Focusable* Nearest(const std::vector<Focusable*>& candidates, const Focusable& from,
                              Vec2 direction);
    // The cancel node of the front-most scope under the root that has a shown one, or null.
    static Node* CancelNode(Scene& scene, Node* root);
    // The node a focusable component sits on.
    static Node& NodeOf(const Focusable& focusable);
    static bool IsInside(const Focusable& focusable, const Node* root);
};

} // namespace Platform
