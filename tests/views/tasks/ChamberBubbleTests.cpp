/*
 * Opens two screens that draw the chamber with a speech bubble over it and checks by sampled
 * points that the bubble hides none of the three heads. Each table row carries its own steps for
 * reaching the moment of speech. The shared loop builds a new world for each row, runs those
 * steps, lets a second pass and then compares the bubble's parts with each head.
 */
#include "ScreenWorld.h"

#include "platform/scene/Node.h"
#include "platform/ui/UiInput.h"
#include "views/end/EndScreenView.h"
#include "views/tasks/AgendaSelectionView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Whether the two nodes share a point as drawn, sampled over the reference screen.
bool Overlap(const Platform::Node& a, const Platform::Node& b) {
    // The grid tests 240 by 135 points, 8 units apart, so an overlap narrower than that can fall
    // between two points and go unseen.
    for (float x = 0; x < 1920; x += 8) {
        for (float y = 0; y < 1080; y += 8) {
            if (Platform::UiInput::Contains(a, {x, y}) && Platform::UiInput::Contains(b, {x, y})) {
                return true;
            }
        }
    }
    return false;
}

struct Speech {
    const char* what;
    const char* view;
    const char* chamber;
    std::function<void(ScreenWorld&)> speak;
};

// The President speaks in a bubble in the chamber, on inauguration day and in the farewell address;
// the bubble leaves the three faces there in view.
TEST(ChamberSpeechBubble, CoversNoFaceInTheChamber) {
    const std::vector<Speech> speeches = {
        {"the agenda", "MidCanvas/AgendaSelectionView", "MidCanvas/AgendaSelectionView/Backdrop/Chamber",
         [](ScreenWorld& world) {
             ASSERT_TRUE(world.View<AgendaSelectionView>()->Show());
             world.Tick(2);
             ASSERT_TRUE(world.Click("MidCanvas/AgendaSelectionView/AgendaPanel/Issues/Health"));
             ASSERT_TRUE(world.Click("MidCanvas/AgendaSelectionView/AgendaPanel/Continue"));
         }},
        {"the farewell", "MidCanvas/EndScreenView", "MidCanvas/EndScreenView/Chamber",
         [](ScreenWorld& world) {
             ASSERT_TRUE(world.View<EndScreenView>()->Show());
             ASSERT_TRUE(world.RunUntil([&] { return !world.Active("MidCanvas/CongressCutsceneView"); }, 10));
         }},
    };
    for (const Speech& speech : speeches) {
        SCOPED_TRACE(speech.what);
        ScreenWorld world{{"AgendaSelectionView", "EndScreenView", "CertificateView", "CongressCutsceneView",
                           "GenericMessageView"}};
        speech.speak(world);
        world.Seconds(1);
        const std::string bubble = std::string(speech.view) + "/SpeechBubble";
        // A fatal assertion inside speak returns only from that lambda, so this check is what ends
        // the test when the bubble never came up.
        ASSERT_TRUE(world.Active(bubble));
        for (const char* person : {"VicePresident", "Speaker", "President"}) {
            const Platform::Node& face =
                *world.world.harness.Find(std::string(speech.chamber) + "/" + person + "/Head");
            // The panel and its tail are compared one at a time, so a failure tells which of them
            // covers the head.
            for (const char* part : {"Panel", "Tail"}) {
                EXPECT_FALSE(Overlap(*world.world.harness.Find(bubble + "/" + part), face))
                    << person << " under the " << part;
            }
        }
    }
}

} // namespace
