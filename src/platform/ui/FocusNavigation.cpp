#include "platform/ui/FocusNavigation.h"

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Focusable.h"
#include "platform/ui/UiKinds.h"
#include "platform/ui/UiTree.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace Platform {

namespace {

// How much a sideways offset counts against a candidate, against the distance in the direction.
constexpr float SIDEWAYS_WEIGHT = 2;
// A candidate lies in a direction when it is no more than this many times as far sideways as ahead.
constexpr float CONE = 2;

std::vector<Node*> Roots(Scene& scene, Node* root) {
    if (root != nullptr) {
        std::vector<Node*> roots{root};
        if (const auto* scope = root->GetComponent<FocusScope>()) {
            if (Node* shared = scope->shared()) {
                roots.push_back(shared);
            }
        }
        return roots;
    }
    std::vector<Node*> roots;
    for (Canvas* canvas : UiTree::CanvasesInOrder(scene)) {
        roots.push_back(&canvas->node());
    }
    return roots;
}

// Every live component of a kind under the roots, in the order of the tree. Walks the shown nodes
// once: a root must be shown, and below it a hidden or destroyed node hides its subtree.
void Collect(Node& node, std::uint32_t kind, std::vector<Component*>& found) {
    for (std::size_t i = 0; i < node.componentCount(); ++i) {
        Component& c = node.component(i);
        if (!c.destroyed() && UiKinds::Has(c, kind)) {
            found.push_back(&c);
        }
    }
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        Node& child = node.child(i);
        if (child.activeSelf() && !child.destroyed()) {
            Collect(child, kind, found);
        }
    }
}

std::vector<Component*> InDrawingOrder(Scene& scene, Node* root, std::uint32_t kind) {
    std::vector<Component*> found;
    for (Node* r : Roots(scene, root)) {
        if (r->activeInHierarchy()) {
            Collect(*r, kind, found);
        }
    }
    return found;
}

Vec2 CenterOf(const Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// The space between two spans of an axis; none where they overlap.
float Gap(float aStart, float aLength, float bStart, float bLength) {
    return std::max({0.0f, bStart - (aStart + aLength), aStart - (bStart + bLength)});
}

} // namespace

Node& FocusNavigation::NodeOf(const Focusable& focusable) {
    // Focusable is not itself a Component, hence the cross cast. In this reference form it throws
    // std::bad_cast for an object that is no Component, so callers must pass a focusable that sits
    // on a node.
    return dynamic_cast<const Component&>(focusable).node();
}

bool FocusNavigation::IsInside(const Focusable& focusable, const Node* root) {
    const Node& node = NodeOf(focusable);
    // A null root stands for every layer, so everything is inside it.
    return root == nullptr || &node == root || node.IsDescendantOf(*root);
}

Node* FocusNavigation::ModalRoot(Scene& scene) {
    Node* front = nullptr;
    for (Component* c : InDrawingOrder(scene, nullptr, UiKinds::FocusScopeKind)) {
        const FocusScope* scope = UiKinds::AsFocusScope(*c);
        if (scope->isActiveAndEnabled() && scope->modal()) {
            front = &scope->node();
        }
    }
    return front;
}

std::vector<Focusable*> FocusNavigation::Candidates(Scene& scene, Node* root) {
    std::vector<Focusable*> candidates;
    for (Component* component : InDrawingOrder(scene, root, UiKinds::FocusableKind)) {
        Focusable* f = UiKinds::AsFocusable(*component);
        if (component->isActiveAndEnabled() && f->CanFocus()) {
            candidates.push_back(f);
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Focusable* a, const Focusable* b) {
        return a->focusOrder() < b->focusOrder();
    });
    return candidates;
}

Focusable* FocusNavigation::Nearest(const std::vector<Focusable*>& candidates, const Focusable& from,
                                    Vec2 direction) {
    const Rect origin = UiTree::ScreenBounds(NodeOf(from));
    const bool across = std::fabs(direction.x) >= std::fabs(direction.y);
    Focusable* best = nullptr;
    // Edge to edge first: a big neighbour just that way beats a small control far off in line with the
    // centre (a building of the map against a button of the HUD). Centre to centre breaks ties.
    std::pair<float, float> bestScore{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    for (Focusable* candidate : candidates) {
        if (candidate == &from) {
            continue;
        }
        const Rect r = UiTree::ScreenBounds(NodeOf(*candidate));
        const Vec2 delta = CenterOf(r) - CenterOf(origin);
        const float along = delta.x * direction.x + delta.y * direction.y;
        if (along < 1) {
            continue;
        }
        const float sideways = std::fabs(delta.x * direction.y - delta.y * direction.x);
        if (sideways > CONE * along) {
            continue;
        }
        const float gapX = Gap(origin.x, origin.width, r.x, r.width);
        const float gapY = Gap(origin.y, origin.height, r.y, r.height);
        const float edges = across ? gapX + SIDEWAYS_WEIGHT * gapY : gapY + SIDEWAYS_WEIGHT * gapX;
        const std::pair<float, float> score{edges, along + SIDEWAYS_WEIGHT * sideways};
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

Node* FocusNavigation::CancelNode(Scene& scene, Node* root) {
    Node* cancel = nullptr;
    for (Component* c : InDrawingOrder(scene, root, UiKinds::FocusScopeKind)) {
        const FocusScope* scope = UiKinds::AsFocusScope(*c);
        if (scope->isActiveAndEnabled()) {
            if (Node* node = scope->cancel()) {
                cancel = node;
            }
        }
    }
    return cancel;
}

} // namespace Platform
