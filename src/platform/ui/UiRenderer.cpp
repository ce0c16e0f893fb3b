/*
 * Walks the node tree recursively, handing each node's transform, size, pivot and remaining
 * opacity down to its children. Draw starts the walk at each canvas on the current target, while
 * DrawOffscreen starts it at a single node between BeginOffscreen and EndOffscreen. Both share
 * DrawNode, so hiding, fading and clipping follow the same steps.
 */
#include "platform/ui/UiRenderer.h"

#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiKinds.h"
#include "platform/ui/UiTree.h"

#include <utility>

namespace Platform {

namespace {

void DrawNode(Node& node, const Transform2D& parentTransform, Vec2 parentSize, Vec2 parentPivot, float alpha,
              Renderer& renderer, Resources& resources) {
    if (!node.activeSelf() || node.destroyed()) {
        return;
    }
    const RectTransform& r = std::as_const(node).rect();
    const Transform2D transform = parentTransform * r.LocalToParent(parentSize, parentPivot);
    const Vec2 size = r.ResolvedSize(parentSize);
    // Opacity multiplies down the tree: a 0.5 group inside a 0.5 group draws at 0.25. `alpha` is a
    // by-value copy, so siblings are unaffected. The early return skips the whole subtree and
    // comes before PushClip, so no clip is left open.
    if (const auto* group = UiKinds::CanvasGroupOf(node); group != nullptr && group->isActiveAndEnabled()) {
        alpha *= group->alpha();
        if (alpha <= 0) {
            return;
        }
    }
    // Local coordinates have the pivot at the origin: a 200 by 100 node with pivot (0.5, 0.5) gets
    // the rectangle (-100, -50, 200, 100).
    const Rect rect{-r.pivot.x * size.x, -r.pivot.y * size.y, size.x, size.y};
    DrawContext context{renderer, resources, transform, rect, alpha, UiTree::ScaleOf(transform)};
    for (std::size_t i = 0; i < node.componentCount(); ++i) {
        if (auto* graphic = UiKinds::AsGraphic(node.component(i));
            graphic != nullptr && graphic->isActiveAndEnabled()) {
            graphic->Draw(context);
        }
    }
    // The clip opens after the node's own graphics, so it limits only the children. Keeping the
    // decision in `clips` pairs each push with one pop, whatever happens to the mask in between.
    const auto* mask = UiKinds::RectMaskOf(node);
    const bool clips = mask != nullptr && mask->isActiveAndEnabled();
    if (clips) {
        renderer.PushClip(UiTree::ScreenBounds(node));
    }
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        DrawNode(node.child(i), transform, size, r.pivot, alpha, renderer, resources);
    }
    if (clips) {
        renderer.PopClip();
    }
}

} // namespace

void UiRenderer::Draw(Scene& scene, Renderer& renderer, Resources& resources) {
    const Node& root = scene.root();
    for (Canvas* canvas : UiTree::CanvasesInOrder(scene)) {
        DrawNode(canvas->node(), {}, root.rect().size, root.rect().pivot, 1, renderer, resources);
    }
}

ImageData UiRenderer::DrawOffscreen(Node& node, int width, int height, Color clear, Renderer& renderer,
                                    Resources& resources) {
    // The node's own active flag still counts: an inactive node yields an image with nothing but
    // the clear colour.
    renderer.BeginOffscreen(width, height, clear);
    // The picture stands for the node's parent, its origin at the top left as the scene root's is.
    DrawNode(node, {}, {static_cast<float>(width), static_cast<float>(height)}, {0, 0}, 1, renderer,
             resources);
    return renderer.EndOffscreen();
}

} // namespace Platform
