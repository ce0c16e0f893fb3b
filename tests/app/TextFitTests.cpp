#include "ShippedViews.h"

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/TextOverlap.h"

#include <gtest/gtest.h>

namespace {

// The first line of a text, enough to find it.
std::string Quoted(const std::string& text) {
    const std::string first = text.substr(0, std::min(text.find('\n'), std::size_t{48}));
    return "'" + first + (first.size() < text.size() ? "…'" : "'");
}

struct Screen {
    int width;
    int height;
};

void Report(const std::string& name, const Screen& screen, float scale,
            const std::vector<Platform::TextOverflow>& found) {
    for (const Platform::TextOverflow& overflow : found) {
        ADD_FAILURE() << name << " at " << screen.width << "x" << screen.height << ", text size "
                      << scale * 100 << " %: " << Quoted(overflow.text) << " at " << overflow.path << ": "
                      << overflow.problem;
    }
}

// Every view at the three text sizes a player can choose, in the smallest and the reference window:
// each text fits its box, and a text that wrapped or grew there has not run into its neighbours.
TEST(ShippedTexts, FitTheirBoxesAndKeepClearOfEachOtherAtEveryTextSize) {
    const std::vector<std::string> names = ShippedViews::Names();
    ASSERT_FALSE(names.empty());
    for (const Screen screen : {Screen{1920, 1080}, Screen{1280, 720}}) {
        ShippedViews views(screen.width, screen.height);
        for (const float scale : {1.0f, 1.25f, 1.5f}) {
            views.engine().setTextScale(scale);
            for (const std::string& name : names) {
                std::string error;
                Platform::Node* view = views.Show(name, error);
                ASSERT_NE(view, nullptr) << error;
                Platform::Node& root = views.engine().scene().root();
                Report(name, screen, scale,
                       Platform::TextFit::Find(root, views.renderer(), views.engine().resources()));
                Report(name, screen, scale,
                       Platform::TextOverlap::Find(root, views.renderer(), views.engine().resources()));
                views.Hide(*view);
            }
        }
    }
}

} // namespace
