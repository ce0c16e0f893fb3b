/*
 * Checks the back-to-front order of the gameplay views AppScreens lists: each name is looked up by
 * position, and a view meant to lie in front must have the higher one.
 */
#include "app/AppScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A missing name gives views.size(), which compares as later than every listed view. So a view
// expected in front is first asserted to be present, while a missing SpeechView fails the
// less-than check by itself.
std::ptrdiff_t Place(const std::vector<std::string>& views, const std::string& view) {
    return std::find(views.begin(), views.end(), view) - views.begin();
}

// A building that names a view the game did not load is a door that never opens.
TEST(AppScreens, TheDepartmentsLieUnderTheHudAndTheTripCoversIt) {
    const std::vector<std::string> views = AppScreens().viewSets().gameplay;
    const auto end = static_cast<std::ptrdiff_t>(views.size());
    ASSERT_LT(Place(views, "DelegationView"), end);
    ASSERT_LT(Place(views, "DiplomacyCutsceneView"), end);
    EXPECT_LT(Place(views, "DelegationView"), Place(views, "HudView"));
    EXPECT_GT(Place(views, "DiplomacyCutsceneView"), Place(views, "HudView"));
}

TEST(AppScreens, TheWalkIntoTheChamberPlaysInFrontOfTheSpeechAndTheFarewell) {
    const std::vector<std::string> views = AppScreens().viewSets().gameplay;
    ASSERT_LT(Place(views, "CongressCutsceneView"), static_cast<std::ptrdiff_t>(views.size()));
    for (const char* screen : {"SpeechView", "EndScreenView"}) {
        EXPECT_LT(Place(views, screen), Place(views, "CongressCutsceneView")) << screen;
    }
}

} // namespace
