/*
 * Checks that a speech is vertically centred between the top of the bubble's panel and its button.
 * The candidate texts come from the loaded content and localization and are sorted by length, so
 * the two extremes cover the fewest and the most lines to lay out. Each is put into a freshly
 * shown view at both text scales, drawn, and measured in screen coordinates.
 */
#include "ShippedViews.h"

#include "content/IssueContent.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTree.h"
#include "views/tasks/SpeechBubbleControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Each search starts again at the beginning, so the replacement must not contain the placeholder
// and the placeholder must not be empty, or the loop would not end. Text without the placeholder
// comes back unchanged.
std::string Replaced(std::string text, const std::string& placeholder, const std::string& with) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder)) {
        text.replace(at, placeholder.size(), with);
    }
    return text;
}

// What the President may say in the chamber: the agenda speeches and the farewell addresses, these
// with the longest issue name in them.
std::vector<std::string> Speeches(const ShippedViews& views) {
    std::vector<std::string> speeches;
    std::string longestIssue;
    for (const IssueContent& issue : views.content().GetIssues()) {
        speeches.push_back(issue.speech());
        // Length is counted in bytes, and on a tie the name found first is kept.
        longestIssue = std::max(longestIssue, issue.name(), [](const std::string& a, const std::string& b) {
            return a.size() < b.size();
        });
    }
    // If no keys are available, the list holds just the agenda speeches.
    const std::vector<std::string> keys = views.localization().GetKeys().value_or(std::vector<std::string>{});
    for (const std::string& key : keys) {
        if (key.starts_with("Addresses_Farewell")) {
            // The issue name also fills the nation's placeholder, so the sentence may read oddly;
            // only its length matters here.
            speeches.push_back(
                Replaced(Replaced(*views.localization().GetString(key), "[issue]", longestIssue),
                         "[warNation]", longestIssue));
        }
    }
    return speeches;
}

// The shortest and the longest speech, at the plain and the largest text size: the lines sit in the
// middle of the bubble's room above its button, as much space above them as below.
TEST(ChamberSpeechBubble, TheSpeechSitsInTheMiddleOfTheRoomAboveTheButton) {
    ShippedViews views(1920, 1080);
    std::vector<std::string> speeches = Speeches(views);
    // With two or more entries, front and back are different elements of the list.
    ASSERT_GE(speeches.size(), 2u);
    std::sort(speeches.begin(), speeches.end(),
              [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    for (const float scale : {1.0f, 1.5f}) {
        views.engine().setTextScale(scale);
        for (const std::string& speech : {speeches.front(), speeches.back()}) {
            SCOPED_TRACE(std::to_string(scale * 100) + " %: " + speech.substr(0, 40));
            std::string error;
            Platform::Node* view = views.Show("AgendaSelectionView", error);
            ASSERT_NE(view, nullptr) << error;
            Platform::Node& bubble = *view->Find("SpeechBubble");
            bubble.SetActive(true);
            bubble.GetComponent<SpeechBubbleControl>()->ShowText(speech, {});
            // ShowText changes the text after Show has settled the view, so frames run again
            // before the measuring.
            views.Draw();
            views.Draw();
            const Platform::Node& textNode = *bubble.Find("Text");
            const auto& text = *textNode.GetComponent<Platform::Text>();
            const Platform::Rect box = Platform::UiTree::ScreenBounds(textNode);
            // Adds an offset in the text's local units to a screen position, which relies on one
            // unit being one pixel at this window size.
            const float top = box.y + text.FirstLineTop(textNode.localRect().height);
            const float bottom = top + text.preferredHeight();
            const float panelTop = Platform::UiTree::ScreenBounds(*bubble.Find("Panel")).y;
            const float buttonTop = Platform::UiTree::ScreenBounds(*bubble.Find("Next")).y;
            EXPECT_GE(top, box.y - 1);
            EXPECT_LE(bottom, box.y + box.height + 1);
            // Moving the text by one pixel changes the difference of the two gaps by two, so a
            // tolerance of 4 allows it to sit 2 pixels off centre. Gaps of 32 above and 28 below
            // still pass.
            EXPECT_NEAR(top - panelTop, buttonTop - bottom, 4)
                << "above " << top - panelTop << ", below " << buttonTop - bottom;
            views.Hide(*view);
        }
    }
}

} // namespace
