/*
 * Walks a node tree and describes texts that overflow their box, leave the screen or were shrunk.
 * Find() and FindShrunk() share Walk(), which picks the shown texts, and differ in the checker
 * they pass to it. A checker skips texts off screen, lays the text out at its current scale and
 * then compares the results with the box or the wanted size. The layout is stored in the Text
 * itself, so a check also refreshes its lines.
 */
#include "platform/ui/TextFit.h"

#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTree.h"

#include <cstdio>

namespace Platform {

namespace {

// Glyph edges and rounding: a line may touch its box's edge.
constexpr float SLACK = 1;

std::string Pixels(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
    return buffer;
}

bool Shown(const Text& text) {
    return text.isActiveAndEnabled() && text.alpha() > 0 && !text.text().empty();
}

// Parked off screen until an animation brings it in: nobody sees it there.
bool OnScreen(const Rect& screen, Vec2 output) {
    // A box that merely touches an edge from outside is off screen. One of zero size within the
    // screen counts as on it, so its text is still checked.
    return screen.x < output.x && screen.y < output.y && screen.x + screen.width > 0 &&
           screen.y + screen.height > 0;
}

// Uses the scale of the node's world transform; a scale of zero or less is replaced by 1.
void LayOut(Text& text, Renderer& renderer, Resources& resources) {
    const float pixelScale = UiTree::ScaleOf(text.node().worldTransform());
    text.Layout(renderer, resources, pixelScale > 0 ? pixelScale : 1);
}

// Can add up to three entries for one text: too wide, too high and off the screen's edge. Line and
// box sizes are compared in reference pixels, the screen test uses output pixels.
void CheckFit(Text& text, Renderer& renderer, Resources& resources, std::vector<TextOverflow>& found) {
    Node& node = text.node();
    const Rect screen = UiTree::ScreenBounds(node);
    const Vec2 output = renderer.outputSize();
    if (!OnScreen(screen, output)) {
        return;
    }
    LayOut(text, renderer, resources);
    const Vec2 box = node.resolvedSize();
    const auto report = [&](std::string problem) {
        found.push_back({node.path(), text.text(), std::move(problem)});
    };
    for (const TextLine& line : text.lines()) {
        if (line.width > box.x + SLACK) {
            report("the line '" + line.text + "' is " + Pixels(line.width) + " px wide in a box " +
                   Pixels(box.x) + " px wide");
            // The first line that is too wide stands for the whole text.
            break;
        }
    }
    // A box may end where the last line's letters do.
    if (text.inkHeight() > box.y + SLACK) {
        report(std::to_string(text.lines().size()) + " lines at " + Pixels(text.laidOutFontSize()) +
               " px take " + Pixels(text.inkHeight()) + " px in a box " + Pixels(box.y) + " px high");
    }
    // A scroll list's rows and a roll's lines leave their window by design; the window is checked.
    if (node.GetComponentInParent<ScrollRect>() != nullptr ||
        node.GetComponentInParent<RectMask>() != nullptr) {
        return;
    }
    if (screen.x < -SLACK || screen.y < -SLACK || screen.x + screen.width > output.x + SLACK ||
        screen.y + screen.height > output.y + SLACK) {
        report("its box leaves the screen");
    }
}

void CheckSize(Text& text, Renderer& renderer, Resources& resources, std::vector<TextOverflow>& found) {
    if (!OnScreen(UiTree::ScreenBounds(text.node()), renderer.outputSize())) {
        return;
    }
    LayOut(text, renderer, resources);
    // The same product Layout() starts from before it shrinks. With 48 wanted, a text laid out at
    // 45.6 is reported as 46 px of 48, while 47.5 is within the slack.
    const float wanted = text.fontSize() * text.engine().textScale();
    if (text.laidOutFontSize() < wanted - SLACK) {
        found.push_back(
            {text.node().path(), text.text(),
             "it shrinks to " + Pixels(text.laidOutFontSize()) + " px of " + Pixels(wanted) + " px"});
    }
}

using Checker = void (*)(Text&, Renderer&, Resources&, std::vector<TextOverflow>&);

// An inactive or destroyed node ends the walk for its whole subtree. A node's own texts come
// before its children, so entries follow the tree order.
void Walk(Node& node, Checker check, Renderer& renderer, Resources& resources,
          std::vector<TextOverflow>& found) {
    if (!node.activeSelf() || node.destroyed()) {
        return;
    }
    for (Text* text : node.GetComponents<Text>()) {
        if (Shown(*text)) {
            check(*text, renderer, resources, found);
        }
    }
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        Walk(node.child(i), check, renderer, resources, found);
    }
}

} // namespace

std::vector<TextOverflow> TextFit::Find(Node& root, Renderer& renderer, Resources& resources) {
    std::vector<TextOverflow> found;
    Walk(root, CheckFit, renderer, resources, found);
    return found;
}

std::vector<TextOverflow> TextFit::FindShrunk(Node& root, Renderer& renderer, Resources& resources) {
    std::vector<TextOverflow> found;
    Walk(root, CheckSize, renderer, resources, found);
    return found;
}

} // namespace Platform
