#include "ShippedViews.h"

#include "platform/render/Renderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Contrast as WCAG 2.1 defines it, from the relative luminance of sRGB colours.
double Channel(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const Platform::Color& c) {
    return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}

double Contrast(const Platform::Color& a, const Platform::Color& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string Hex(const Platform::Color& c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    return buffer;
}

Platform::Color Over(const Platform::Color& top, const Platform::Color& bottom) {
    const float a = top.a;
    return {top.r * a + bottom.r * (1 - a), top.g * a + bottom.g * (1 - a), top.b * a + bottom.b * (1 - a),
            1};
}

// Large text at the smallest window the game supports, 1280x720, where a reference pixel is two
// thirds of a screen pixel: 24 screen px, or 18.66 bold, are 36 and 28 reference px.
bool Large(const Platform::Text& text) {
    const bool bold = text.font().find("Bold") != std::string::npos;
    return text.laidOutFontSize() >= (bold ? 28.0f : 36.0f);
}

bool Inside(const Platform::Rect& inner, const Platform::Rect& outer) {
    return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 &&
           inner.x + inner.width <= outer.x + outer.width + 1 &&
           inner.y + inner.height <= outer.y + outer.height + 1;
}

// Under a flat opaque fill drawn after it (a list row's highlight over its plain label): not seen.
bool Covered(const Platform::Node& node) {
    const Platform::Rect box = Platform::UiTree::ScreenBounds(node);
    for (const Platform::Node* n = &node; n->parent() != nullptr; n = n->parent()) {
        const Platform::Node& parent = *n->parent();
        for (std::size_t i = static_cast<std::size_t>(n->siblingIndex()) + 1; i < parent.childCount(); ++i) {
            const Platform::Node& later = parent.child(i);
            const auto* fill = later.GetComponent<Platform::Image>();
            if (later.activeInHierarchy() && fill != nullptr && fill->isActiveAndEnabled() &&
                fill->alpha() >= 1 && fill->sprite().empty() &&
                Inside(box, Platform::UiTree::ScreenBounds(later))) {
                return true;
            }
        }
    }
    return false;
}

// A control that cannot be used is exempt: it shows that it is off by fading.
bool Inactive(const Platform::Node& node) {
    const auto* control = node.GetComponentInParent<Platform::Selectable>();
    return control != nullptr && !control->interactable();
}

void CollectShown(Platform::Node& node, std::vector<Platform::Text*>& found) {
    if (!node.activeSelf() || node.destroyed()) {
        return;
    }
    for (Platform::Text* text : node.GetComponents<Platform::Text>()) {
        if (text->isActiveAndEnabled() && text->alpha() > 0 && !text->text().empty() && !Covered(node) &&
            !Inactive(node)) {
            found.push_back(text);
        }
    }
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        CollectShown(node.child(i), found);
    }
}

// What lies behind each line of the text, sampled every other pixel from the frame drawn without it.
std::vector<Platform::Color> Behind(const Platform::Text& text, const Platform::ImageData& frame) {
    std::vector<Platform::Color> samples;
    const Platform::Node& node = text.node();
    const Platform::Transform2D transform = node.worldTransform();
    const Platform::Rect rect = node.localRect();
    const float top = rect.y + text.FirstLineTop(rect.height);
    // A roll's window clips its lines.
    Platform::Rect clip{0, 0, static_cast<float>(frame.width), static_cast<float>(frame.height)};
    for (const Platform::Node* n = &node; n != nullptr; n = n->parent()) {
        if (n->GetComponent<Platform::RectMask>() != nullptr) {
            clip = Platform::UiTree::ScreenBounds(*n);
            break;
        }
    }
    for (std::size_t i = 0; i < text.lines().size(); ++i) {
        const float x = rect.x + text.LineStart(i, rect.width);
        const float y = top + text.lineHeight() * static_cast<float>(i);
        const Platform::Vec2 a = transform.Apply({x, y});
        const Platform::Vec2 b = transform.Apply({x + text.lines()[i].width, y + text.lineHeight()});
        const int x0 = std::max({0, static_cast<int>(std::min(a.x, b.x)), static_cast<int>(clip.x)});
        const int x1 = std::min(
            {frame.width, static_cast<int>(std::max(a.x, b.x)), static_cast<int>(clip.x + clip.width)});
        const int y0 = std::max({0, static_cast<int>(std::min(a.y, b.y)), static_cast<int>(clip.y)});
        const int y1 = std::min(
            {frame.height, static_cast<int>(std::max(a.y, b.y)), static_cast<int>(clip.y + clip.height)});
        for (int py = y0; py < y1; py += 2) {
            for (int px = x0; px < x1; px += 2) {
                const std::size_t at = (static_cast<std::size_t>(py) * static_cast<std::size_t>(frame.width) +
                                        static_cast<std::size_t>(px)) *
                                       4;
                samples.push_back(
                    {frame.rgba[at] / 255.0f, frame.rgba[at + 1] / 255.0f, frame.rgba[at + 2] / 255.0f, 1});
            }
        }
    }
    return samples;
}

// Nine in ten of the pixels behind a text must reach the ratio, so that a rule or an outline running
// under a word does not count against it.
void ExpectStandsOut(const std::string& view, const Platform::Text& text, const Platform::ImageData& frame,
                     double needed) {
    std::vector<Platform::Color> behind = Behind(text, frame);
    if (behind.empty()) {
        return;
    }
    std::vector<double> ratios;
    for (const Platform::Color& colour : behind) {
        ratios.push_back(Contrast(Over(text.color(), colour), colour));
    }
    std::vector<std::size_t> order(ratios.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        order[k] = k;
    }
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return ratios[a] < ratios[b]; });
    const std::size_t worst = order[order.size() / 10];
    if (ratios[worst] < needed) {
        ADD_FAILURE() << view << ": '" << text.text().substr(0, 40) << "' at " << text.node().path() << ": "
                      << Hex(text.color()) << " on " << Hex(behind[worst]) << " is " << ratios[worst]
                      << ":1, needs " << needed << ":1 (" << text.laidOutFontSize() << " px " << text.font()
                      << ")";
    }
}

// Every shown text of every view against what the frame shows behind it: a panel's fill or the art
// under it.
TEST(ShippedTexts, StandOutFromWhatTheyAreDrawnOn) {
    ShippedViews views(1920, 1080);
    for (const std::string& name : ShippedViews::Names()) {
        std::string error;
        Platform::Node* view = views.Show(name, error);
        ASSERT_NE(view, nullptr) << error;
        std::vector<Platform::Text*> texts;
        CollectShown(views.engine().scene().root(), texts);
        // Switched off rather than made clear: animations set the alpha of pulsing labels.
        for (Platform::Text* text : texts) {
            text->setEnabled(false);
        }
        views.Draw();
        const Platform::ImageData frame = views.renderer().ReadScreen();
        for (Platform::Text* text : texts) {
            text->setEnabled(true);
        }
        ASSERT_FALSE(frame.empty());
        for (const Platform::Text* text : texts) {
            ExpectStandsOut(name, *text, frame, Large(*text) ? 3.0 : 4.5);
        }
        views.Hide(*view);
    }
}

// Words in the approval and warning colours, hidden until play shows them, read as body text does.
TEST(ShippedTexts, InTheApprovalAndWarningColoursReadAsBodyText) {
    struct Case {
        const char* view;
        const char* shown;
        const char* text;
        const char* words;
    };
    const Case cases[] = {
        {"WhiteHouseView", "Verdict", "Verdict/Gain", "Approval +2"},
        {"WhiteHouseView", "Verdict", "Verdict/Loss", "Approval -3"},
        {"HudView", "Sidebar/WarIndicator/Banner", "Sidebar/WarIndicator/Banner/Text", "At War"},
    };
    ShippedViews views(1920, 1080);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        Platform::Node* view = views.Show(c.view, error);
        ASSERT_NE(view, nullptr) << error;
        Platform::Node* shown = view->Find(c.shown);
        Platform::Node* node = view->Find(c.text);
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(node, nullptr);
        shown->SetActive(true);
        node->SetActive(true);
        auto* text = node->GetComponent<Platform::Text>();
        ASSERT_NE(text, nullptr);
        text->setText(c.words);
        views.Draw();
        text->setEnabled(false);
        views.Draw();
        const Platform::ImageData frame = views.renderer().ReadScreen();
        text->setEnabled(true);
        ExpectStandsOut(c.view, *text, frame, 4.5);
        views.Hide(*view);
    }
}

} // namespace
