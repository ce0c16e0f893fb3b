#include "platform/ui/FocusNavigation.h"

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Focusable.h"
#include "platform/ui/UiTree.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

template <typename T>
std::vector<T*> InDrawingOrder(Scene& scene, Node* root) {
    std::vector<T*> found;
    for (Node* r : Roots(scene, root)) {
        for (T* item : r->GetComponentsInChildren<T>(false)) {
            found.push_back(item);
        }
    }
    return found;
}

Vec2 CenterOf(const Focusable& focusable) {
    const Rect r = UiTree::ScreenBounds(FocusNavigation::NodeOf(focusable));
    return {r.x + r.width / 2, r.y + r.height / 2};
}

} // namespace

Node& FocusNavigation::NodeOf(const Focusable& focusable) {
    return dynamic_cast<const Component&>(focusable).node();
}

bool FocusNavigation::IsInside(const Focusable& focusable, const Node* root) {
    const Node& node = NodeOf(focusable);
    return root == nullptr || &node == root || node.IsDescendantOf(*root);
}

Node* FocusNavigation::ModalRoot(Scene& scene) {
    Node* front = nullptr;
    for (FocusScope* scope : InDrawingOrder<FocusScope>(scene, nullptr)) {
        if (scope->isActiveAndEnabled() && scope->modal()) {
            front = &scope->node();
        }
    }
    return front;
}

std::vector<Focusable*> FocusNavigation::Candidates(Scene& scene, Node* root) {
    std::vector<Focusable*> candidates;
    for (Focusable* f : InDrawingOrder<Focusable>(scene, root)) {
        const auto* component = dynamic_cast<const Component*>(f);
        if (component != nullptr && component->isActiveAndEnabled() && f->CanFocus()) {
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
    const Vec2 origin = CenterOf(from);
    Focusable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Focusable* candidate : candidates) {
        if (candidate == &from) {
            continue;
        }
        const Vec2 delta = CenterOf(*candidate) - origin;
        const float along = delta.x * direction.x + delta.y * direction.y;
        if (along < 1) {
            continue;
        }
        const float sideways = std::fabs(delta.x * direction.y - delta.y * direction.x);
        if (sideways > CONE * along) {
            continue;
        }
        const float score = along + SIDEWAYS_WEIGHT * sideways;
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

Node* FocusNavigation::CancelNode(Scene& scene, Node* root) {
    Node* cancel = nullptr;
    for (FocusScope* scope : InDrawingOrder<FocusScope>(scene, root)) {
        if (scope->isActiveAndEnabled()) {
            if (Node* node = scope->cancel()) {
                cancel = node;
            }
        }
    }
    return cancel;
}

} // namespace Platform
