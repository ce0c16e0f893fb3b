/*
 * Finds texts whose letters run into other texts or into controls they do not belong to. Collect()
 * first gathers the visible ink boxes and control boxes of the whole tree in output pixels, then
 * Find() compares each text with the later texts and with the controls. Ink boxes come from the
 * laid-out lines and are cut to the masks above them, so blank space in a large text box does not
 * count. The gathered entries point into the tree, which must stay unchanged until Find() returns.
 */
#include "platform/ui/TextOverlap.h"

#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTree.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// Anti-aliased edges and rounding: boxes that touch do not overlap.
constexpr float SLACK = 2;

struct Ink {
    const Text* text;
    Rect box; // output pixels
};

struct Control {
    const Node* node;
    Rect box;
};

// The boxes must share more than the slack on both axes. If one ends at x = 100, a neighbor
// starting at 98 does not overlap it, but one starting at 97 does.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x + a.width > b.x + SLACK && b.x + b.width > a.x + SLACK && a.y + a.height > b.y + SLACK &&
           b.y + b.height > a.y + SLACK;
}

// A node counts as inside itself, so a text on the same node as a control belongs to that control.
bool Inside(const Node& node, const Node& ancestor) {
    for (const Node* n = &node; n != nullptr; n = n->parent()) {
        if (n == &ancestor) {
            return true;
        }
    }
    return false;
}

// Where the laid-out lines put letters, which may be past the box of a text that overflows it.
Rect InkBox(Text& text, Renderer& renderer, Resources& resources) {
    const Node& node = text.node();
    const Rect screen = UiTree::ScreenBounds(node);
    const Vec2 box = node.resolvedSize();
    const float pixelScale = UiTree::ScaleOf(node.worldTransform());
    text.Layout(renderer, resources, pixelScale > 0 ? pixelScale : 1);
    // Starts inverted, so that the first line with a width sets both edges. If no line has one,
    // right - left is not positive and the box gets width 0, which OnScreen() rejects.
    float left = box.x;
    float right = 0;
    for (std::size_t i = 0; i < text.lines().size(); ++i) {
        if (text.lines()[i].width > 0) {
            const float start = text.LineStart(i, box.x);
            left = std::min(left, start);
            right = std::max(right, start + text.lines()[i].width);
        }
    }
    const float top = text.FirstLineTop(box.y);
    // Converts line positions to output pixels: a box 200 wide shown 300 wide gives 1.5, so a line
    // starting at 20 begins 30 pixels from the box's left edge. A box without width uses 1.
    const float scale = box.x > 0 ? screen.width / box.x : 1;
    return {screen.x + left * scale, screen.y + top * scale, std::max(0.0f, right - left) * scale,
            text.inkHeight() * scale};
}

// A scroll list's rows are seen only through their window.
Rect Clipped(const Node& node, Rect box) {
    // Starts at the parent, because a mask clips descendants and not its own node. Nested masks
    // each cut the box further, and a box wholly outside a window ends up with no width or no
    // height.
    for (const Node* n = node.parent(); n != nullptr; n = n->parent()) {
        if (n->GetComponent<RectMask>() != nullptr) {
            const Rect window = UiTree::ScreenBounds(*n);
            const float left = std::max(box.x, window.x);
            const float top = std::max(box.y, window.y);
            const float right = std::min(box.x + box.width, window.x + window.width);
            const float bottom = std::min(box.y + box.height, window.y + window.height);
            box = {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
        }
    }
    return box;
}

// A highlight is the same words drawn again over the plain ones.
bool Overlay(const Ink& a, const Ink& b) {
    // Compares the words and the top left corner, not the size, so a copy in a slightly wider font
    // still counts as an overlay.
    return a.text->text() == b.text->text() && std::abs(a.box.x - b.box.x) <= SLACK &&
           std::abs(a.box.y - b.box.y) <= SLACK;
}

// Boxes without area are rejected too, which drops texts that Clipped() has cut away completely.
bool OnScreen(const Rect& screen, Vec2 output) {
    return screen.width > 0 && screen.height > 0 && screen.x < output.x && screen.y < output.y &&
           screen.x + screen.width > 0 && screen.y + screen.height > 0;
}

// Skips hidden subtrees and fills both lists in tree order, a node's own texts before those of its
// children.
void Collect(Node& node, Renderer& renderer, Resources& resources, std::vector<Ink>& inks,
             std::vector<Control>& controls) {
    if (!node.activeSelf() || node.destroyed()) {
        return;
    }
    for (Text* text : node.GetComponents<Text>()) {
        if (text->isActiveAndEnabled() && text->alpha() > 0 && !text->text().empty()) {
            // Clipping comes before the screen test, so a row scrolled out of its window is left
            // out even where its unclipped box is on screen.
            const Rect box = Clipped(node, InkBox(*text, renderer, resources));
            if (OnScreen(box, renderer.outputSize())) {
                inks.push_back({text, box});
            }
        }
    }
    if (const auto* control = node.GetComponent<Selectable>();
        control != nullptr && control->isActiveAndEnabled()) {
        const Rect box = UiTree::ScreenBounds(node);
        if (OnScreen(box, renderer.outputSize())) {
            controls.push_back({&node, box});
        }
    }
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        Collect(node.child(i), renderer, resources, inks, controls);
    }
}

} // namespace

std::vector<TextOverflow> TextOverlap::Find(Node& root, Renderer& renderer, Resources& resources) {
    std::vector<Ink> inks;
    std::vector<Control> controls;
    Collect(root, renderer, resources, inks, controls);
    std::vector<TextOverflow> found;
    const auto report = [&found](const Ink& ink, const std::string& problem) {
        found.push_back({ink.text->node().path(), ink.text->text(), problem});
    };
    for (std::size_t i = 0; i < inks.size(); ++i) {
        // Starting after i visits each pair once, so an overlap is reported under the text that
        // comes first in the tree and names the other.
        for (std::size_t j = i + 1; j < inks.size(); ++j) {
            // Texts on the same node are not compared with each other, and neither are highlights
            // with the words below them.
            if (&inks[i].text->node() != &inks[j].text->node() && !Overlay(inks[i], inks[j]) &&
                Overlap(inks[i].box, inks[j].box)) {
                report(inks[i], "it overlaps the text '" + inks[j].text->text() + "' at " +
                                    inks[j].text->node().path());
            }
        }
        for (const Control& control : controls) {
            // A button's own label lies over the button by design, so controls at or above the
            // text's node are passed over. A text gets a separate entry for each other control it
            // overlaps.
            if (!Inside(inks[i].text->node(), *control.node) && Overlap(inks[i].box, control.box)) {
                report(inks[i], "it overlaps the control at " + control.node->path());
            }
        }
    }
    return found;
}

} // namespace Platform
