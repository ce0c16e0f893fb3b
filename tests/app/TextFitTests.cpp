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

// Texts whose layouts make room for them at the larger text sizes, up to the largest they keep in
// full (at 100 % some still shrink by design).
struct Kept {
    const char* view;
    const char* path;
    float upTo;
};
constexpr Kept KEPT[] = {
    {"HudView", "MidCanvas/HudView/Sidebar/Approval/Title", 1.5f},
    {"HudView", "MidCanvas/HudView/Sidebar/Agenda/Title", 1.5f},
    {"HudView", "MidCanvas/HudView/Sidebar/Issue/Caption", 1.5f},
    {"HudView", "MidCanvas/HudView/Sidebar/Issue/Label", 1.5f},
    {"HudView", "MidCanvas/HudView/Sidebar/WarIndicator/Peace/Text", 1.5f},
    {"HudView", "MidCanvas/HudView/Sidebar/QueueTitle", 1.5f},
    {"AgendaSelectionView", "MidCanvas/AgendaSelectionView/AgendaPanel/Issues/Deficit/Label", 1.5f},
    {"SettingsView", "MidCanvas/SettingsView/Panel/Rows/TimeLimit/Choices/x10/Label", 1.5f},
    {"SettingsView", "MidCanvas/SettingsView/Panel/Hint", 1.5f},
    {"CertificateView", "MidCanvas/CertificateView/Certificate/Labels/DiplomaticMissionsCorrect", 1.25f},
    {"CertificateView", "MidCanvas/CertificateView/Certificate/Values/Date", 1.25f},
    {"HelpView", "MidCanvas/HelpView/Panel/Title", 1.5f},
    {"AvatarSelectionView", "MidCanvas/AvatarSelectionView/Header", 1.5f},
};

void ReportShrunk(const std::string& name, const Screen& screen, float scale,
                  const std::vector<Platform::TextOverflow>& shrunk) {
    std::vector<Platform::TextOverflow> kept;
    for (const Platform::TextOverflow& text : shrunk) {
        for (const Kept& k : KEPT) {
            if (name == k.view && text.path == k.path && scale > 1 && scale <= k.upTo) {
                kept.push_back(text);
            }
        }
    }
    Report(name, screen, scale, kept);
}

// Every view at the three text sizes a player can choose, in the smallest and the reference window:
// each text fits its box, a text that wrapped or grew there has not run into its neighbours, and the
// texts given room keep their full size.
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
                ReportShrunk(
                    name, screen, scale,
                    Platform::TextFit::FindShrunk(root, views.renderer(), views.engine().resources()));
                views.Hide(*view);
            }
        }
    }
}

} // namespace
