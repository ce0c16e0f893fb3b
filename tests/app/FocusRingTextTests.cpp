/*
 * Shows every shipped view in two window sizes and at two text scales, and checks that the words
 * of each control stay clear of its left and right edges. For each combination the test shows a
 * view, opens panels that start closed, draws a frame and walks the whole scene from its root. The
 * walk remembers the nearest enclosing interactable control and compares the measured extent of
 * each shown text with that control's screen bounds. Texts outside such a control are not checked.
 */
#include "ShippedViews.h"

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTree.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The ring's band reaches a pixel inside a control's edge; a letter keeps clear of it by one more.
constexpr float CLEAR = 2.0f;

struct Screen {
    int width;
    int height;
};

// The screen rectangle the letters of a text cover, line by line.
Platform::Rect Inked(const Platform::Text& text) {
    const Platform::Node& node = text.node();
    const Platform::Transform2D transform = node.worldTransform();
    const Platform::Rect rect = node.localRect();
    const float top = rect.y + text.FirstLineTop(rect.height);
    // The limits start inverted so that the first line replaces both. Lines starting at 40 and 60
    // with widths 200 and 120 give a span from 40 to 240.
    float left = 1e9f;
    float right = -1e9f;
    for (std::size_t i = 0; i < text.lines().size(); ++i) {
        const float x = rect.x + text.LineStart(i, rect.width);
        left = std::min(left, x);
        right = std::max(right, x + text.lines()[i].width);
    }
    const float bottom = top + text.lineHeight() * static_cast<float>(text.lines().size());
    // Only two opposite corners are transformed, and the minimum and absolute difference restore a
    // positive size if an axis is flipped. This gives the true bounds only while the node is not
    // rotated.
    const Platform::Vec2 a = transform.Apply({left, top});
    const Platform::Vec2 b = transform.Apply({right, bottom});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Walks the subtree depth first, skipping inactive and destroyed nodes with everything below them.
// The control is passed by value, so one found in a branch applies to its descendants but not to
// its siblings.
void ExpectInsideTheRing(const std::string& view, const Screen& screen, float scale, Platform::Node& node,
                         const Platform::Selectable* control) {
    if (!node.activeSelf() || node.destroyed()) {
        return;
    }
    if (const auto* own = node.GetComponent<Platform::Selectable>(); own != nullptr && own->interactable()) {
        control = own;
    }
    for (const Platform::Text* text : node.GetComponents<Platform::Text>()) {
        if (control == nullptr || !text->isActiveAndEnabled() || text->alpha() <= 0 || text->text().empty()) {
            continue;
        }
        const Platform::Rect ring = Platform::UiTree::ScreenBounds(control->node());
        // The clearance is given for a height of 1080 and shrinks with the window: at 720 it is 2
        // * 720 / 1080, about 1.33 pixels.
        const float clear = CLEAR * static_cast<float>(screen.height) / 1080.0f;
        const Platform::Rect letters = Inked(*text);
        EXPECT_TRUE(letters.x >= ring.x + clear && letters.x + letters.width <= ring.x + ring.width - clear)
            << view << " at " << screen.width << "x" << screen.height << ", text size " << scale * 100
            << " %: '" << text->text().substr(0, 40) << "' at " << node.path() << " runs from " << letters.x
            << " to " << letters.x + letters.width << ", past its control's edges at " << ring.x << " and "
            << ring.x + ring.width;
    }
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        ExpectInsideTheRing(view, screen, scale, node.child(i), control);
    }
}

// Panels a view opens later in play, shown here as well.
struct Opened {
    const char* view;
    const char* panel;
};
constexpr Opened OPENED[] = {
    {"AgendaSelectionView", "AgendaPanel"},
};

void OpenPanels(const std::string& name, Platform::Node& view) {
    for (const Opened& opened : OPENED) {
        if (name == opened.view) {
            Platform::Node* panel = view.Find(opened.panel);
            ASSERT_NE(panel, nullptr) << opened.panel;
            panel->SetActive(true);
        }
    }
}

// The focus ring is drawn just outside a control's edges: a word of the control running past them
// would be crossed out by it.
TEST(ShippedControls, KeepTheirWordsInsideTheFocusRing) {
    for (const Screen screen : {Screen{1920, 1080}, Screen{1280, 720}}) {
        ShippedViews views(screen.width, screen.height);
        for (const float scale : {1.0f, 1.5f}) {
            views.engine().setTextScale(scale);
            for (const std::string& name : ShippedViews::Names()) {
                std::string error;
                Platform::Node* view = views.Show(name, error);
                ASSERT_NE(view, nullptr) << error;
                OpenPanels(name, *view);
                // The panels open after Show has drawn its last frame, so another frame runs
                // before their texts are measured.
                views.Draw();
                ExpectInsideTheRing(name, screen, scale, views.engine().scene().root(), nullptr);
                // The walk starts at the scene root, so a view left in place would be measured
                // again under the next view's name.
                views.Hide(*view);
            }
        }
    }
}

} // namespace
