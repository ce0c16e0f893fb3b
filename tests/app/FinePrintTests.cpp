#include "ShippedViews.h"

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The smallest text a player reads at the 1920x1080 reference, in screen pixels.
constexpr float FINE_PRINT = 20.0f;

void ExpectReadable(const std::string& view, Platform::Node& node) {
    if (!node.activeSelf() || node.destroyed()) {
        return;
    }
    for (const Platform::Text* text : node.GetComponents<Platform::Text>()) {
        if (!text->isActiveAndEnabled() || text->alpha() <= 0 || text->text().empty()) {
            continue;
        }
        const Platform::Transform2D world = node.worldTransform();
        const float drawn = text->laidOutFontSize() * std::hypot(world.c, world.d);
        EXPECT_GE(drawn, FINE_PRINT - 0.5f) << view << ": '" << text->text().substr(0, 40) << "' at "
                                            << node.path() << " is drawn at " << drawn << " px";
    }
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        ExpectReadable(view, node.child(i));
    }
}

// Every shown text of every view at the reference size, after shrinking to fit its box.
TEST(ShippedTexts, AreNoSmallerThanFinePrint) {
    ShippedViews views(1920, 1080);
    for (const std::string& name : ShippedViews::Names()) {
        std::string error;
        Platform::Node* view = views.Show(name, error);
        ASSERT_NE(view, nullptr) << error;
        ExpectReadable(name, views.engine().scene().root());
        views.Hide(*view);
    }
}

} // namespace
