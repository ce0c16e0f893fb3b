/*
 * Prints the game's own texts into the real paper layouts and measures the result. SetUp opens an
 * off-screen window of the case's size, boots a harness on it, sets the text scale, shows the
 * layout and loads the content. A test then calls Print for each text of a task and ExpectFits
 * once, which lays out a frame, checks the texts printed since the last call and forgets them.
 * Letters are also checked against the printed rules, which relies on the layout ExpectFits has
 * just made.
 */
#include "app/Startup.h"
#include "content/BillTaskContent.h"
#include "content/ContentManager.h"
#include "content/DiplomacyTaskContent.h"
#include "content/FolderReader.h"
#include "platform/headless/Harness.h"
#include "platform/scene/Node.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/service/Log.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Every shipped bill and letter printed on its paper with the real fonts, at the smallest window the
// game supports and the largest, at the normal and the largest text size: no line runs past its row
// and no text past its box. The White House desk and the paper in hand print on the same papers.
namespace {

// One run of a suite: the layout to show, the window in pixels and the text size in percent. Cases
// that give three values run at 100 %.
struct PaperCase {
    const char* layout;
    int width;
    int height;
    int textSize = 100;
};

// GoogleTest finds this by its name and argument type and uses it to describe the parameter, where
// it would otherwise dump the struct's bytes.
void PrintTo(const PaperCase& c, std::ostream* os) {
    *os << c.layout << " at " << c.width << "x" << c.height << ", text " << c.textSize << " %";
}

// The letter's rules, as its art prints them: the body's baselines sit on them.
constexpr float FIRST_RULE = 262;
// With the first rule at 262, six steps of 40 reach the last at 502, so the body has seven rules.
constexpr float RULE_PITCH = 40;
constexpr float LAST_BODY_RULE = 502;

class PaperFit : public ::testing::TestWithParam<PaperCase> {
protected:
    void SetUp() override {
        std::string error;
        Platform::SdlWindow::Options windowOptions;
        windowOptions.width = GetParam().width;
        windowOptions.height = GetParam().height;
        windowOptions.offscreen = true;
        windowOptions.assetFolder = FT_ASSET_DIR;
        window = Platform::SdlWindow::Open(windowOptions, error);
        if (!window) {
            // A machine that cannot open such a window skips the case instead of failing it. The
            // macro returns from SetUp, and the test body is not run.
            GTEST_SKIP() << "no off-screen window: " << error;
        }
        Platform::Log::SetPrintToStandardError(false);
        Platform::Harness::Options options;
        options.assetRoot = FT_ASSET_DIR;
        // The harness gets plain pointers to the window and the codec, which the fixture keeps
        // owning, so both must outlive it.
        options.window = window.get();
        options.imageCodec = &codec;
        // Registers the game's own component types with the engine while it boots, before the
        // layout is shown.
        options.boot = [](Platform::Engine& engine) { Startup::RegisterComponents(engine.components()); };
        harness = std::make_unique<Platform::Harness>(options);
        // Percent to factor: 150 becomes 1.5. It is set before Show, so the layout comes up at the
        // size under test.
        harness->engine().setTextScale(static_cast<float>(GetParam().textSize) / 100);
        paper = harness->Show(GetParam().layout);
        ASSERT_NE(paper, nullptr);
        // LoadAll returns an optional that holds a value when loading failed.
        ASSERT_FALSE(content.LoadAll().has_value());
    }

    // Records a failure and returns null when the node or its Text is missing, so callers test the
    // pointer and the remaining texts are still checked.
    Platform::Text* TextAt(const std::string& path) {
        Platform::Node* node = paper->Find(path);
        Platform::Text* text = node != nullptr ? node->GetComponent<Platform::Text>() : nullptr;
        EXPECT_NE(text, nullptr) << "no text at " << path;
        return text;
    }
    // Sets the text and remembers it for the next ExpectFits; nothing is measured yet.
    void Print(const std::string& path, const std::string& value) {
        if (Platform::Text* text = TextAt(path)) {
            text->setText(value);
            printed.push_back(text);
        }
    }
    // Lays the printed texts out and checks each against its box.
    void ExpectFits(const std::string& task) {
        // Sizes and line breaks are read after a frame has run with the new texts.
        harness->Frames(1);
        for (const Platform::Text* printedText : printed) {
            const Platform::Text& text = *printedText;
            const std::string path = text.node().path();
            const Platform::Vec2 box = text.node().resolvedSize();
            // The height is checked once for the whole text and the width line by line below. Half
            // a pixel is allowed for rounding.
            EXPECT_LE(text.preferredHeight(), box.y + 0.5f)
                << task << " " << path << ": '" << text.text() << "'";
            for (const Platform::TextLine& line : text.lines()) {
                EXPECT_LE(line.width, box.x + 0.5f) << task << " " << path << ": '" << text.text() << "'";
            }
        }
        // Without this the next task's check would measure this task's texts again and report them
        // under the wrong name.
        printed.clear();
    }

    // Every baseline of the text on one of the body's rules, in the paper's reference pixels.
    static void ExpectOnTheRules(const Platform::Text& text, const std::string& task) {
        // Where the first line starts inside the box depends on the box's height, so it is asked
        // of the text and added to the node's own position.
        const float top = text.node().rect().position.y + text.FirstLineTop(text.node().resolvedSize().y);
        for (std::size_t i = 0; i < text.lines().size(); ++i) {
            const float baseline = top + text.ascent() + text.lineHeight() * static_cast<float>(i);
            // remainder measures to the nearest rule, above or below: a baseline at 301.8 is 39.8
            // past the first rule and gives -0.2, where fmod would give 39.8 and fail the check.
            const float fromRule = std::remainder(baseline - FIRST_RULE, RULE_PITCH);
            EXPECT_NEAR(fromRule, 0, 0.5f) << task << " line " << i << " at " << baseline;
            // The distance alone would accept a line below the paper's last rule: 542 is also a
            // multiple of 40 from 262.
            EXPECT_LE(baseline, LAST_BODY_RULE + 0.5f) << task << " line " << i;
        }
    }

    // Declared before the harness on purpose of order: members are destroyed in reverse, so the
    // harness goes before the window and codec it points to.
    std::unique_ptr<Platform::SdlWindow> window;
    Platform::SdlImageCodec codec;
    std::unique_ptr<Platform::Harness> harness;
    Platform::Node* paper = nullptr;
    ContentManager content{FolderReader(FT_ASSET_DIR)};
    std::vector<Platform::Text*> printed;
};

// Replaces each occurrence, searching from the start again after every step. The nation's name
// must therefore not contain the placeholder, or the loop would not end. An empty name simply
// removes it.
std::string WithNation(std::string text, const std::string& nation) {
    const std::string placeholder = "[warNation]";
    for (std::size_t at; (at = text.find(placeholder)) != std::string::npos;) {
        text.replace(at, placeholder.size(), nation);
    }
    return text;
}

using BillPaperFit = PaperFit;
using LetterPaperFit = PaperFit;
using VerdictFit = PaperFit;

// The alias gives the shared fixture another suite name, and with it a list of sizes of its own.
TEST_P(BillPaperFit, EveryShippedBillFitsItsPaper) {
    const auto bills = content.GetTasks(TaskType::Bill);
    ASSERT_FALSE(bills.empty());
    for (const BaseTaskContent* task : bills) {
        const auto& bill = static_cast<const BillTaskContent&>(*task);
        Print("Title", bill.title());
        // The layout counts its rows from 1, so the third policy goes to Policies/Row3/Text.
        int row = 1;
        for (const auto& policy : bill.policies()) {
            Print("Policies/Row" + std::to_string(row++) + "/Text", policy.content());
        }
        ExpectFits(bill.id());
    }
}

TEST_P(LetterPaperFit, EveryShippedLetterFitsItsPaper) {
    const auto letters = content.GetTasks(TaskType::Diplomacy);
    ASSERT_FALSE(letters.empty());
    for (const BaseTaskContent* task : letters) {
        const auto& letter = static_cast<const DiplomacyTaskContent&>(*task);
        // A wartime letter names the enemy: it must fit with every nation that can be one.
        std::vector<std::string> nations{""};
        // Joins the three fields that WithNation fills and searches them at once. A letter without
        // the placeholder keeps the single empty name and is printed one time.
        if ((letter.description() + letter.dignitaryName() + letter.senderName()).find("[warNation]") !=
            std::string::npos) {
            nations.clear();
            for (const std::string& nation : content.GetWarNationIds()) {
                nations.push_back(content.GetWarNationName(nation).value_or(""));
            }
        }
        for (const std::string& name : nations) {
            Print("Description", WithNation(letter.description(), name));
            Print("DignitaryName", WithNation(letter.dignitaryName(), name));
            Print("DignitaryLocation", letter.dignitaryLocation());
            Print("SenderName", WithNation(letter.senderName(), name));
            ExpectFits(letter.id() + " " + name);
            // Comes after ExpectFits, whose frame has laid out the lines whose baselines are read
            // here.
            if (const Platform::Text* body = TextAt("Description")) {
                ExpectOnTheRules(*body, letter.id() + " " + name);
            }
        }
    }
}

// The verdict beside the judged bill quotes the line and gives the writers' reason.
TEST_P(VerdictFit, EveryShippedLineAndItsReasonFitTheVerdict) {
    Platform::Node* verdict = paper->Find("Verdict");
    ASSERT_NE(verdict, nullptr);
    // Only the verdict is drawn, so each line lays out in one quick frame.
    for (std::size_t i = 0; i < paper->childCount(); ++i) {
        // Compares addresses to keep the verdict and switch off its siblings. This works on direct
        // children, so the verdict has to be one of them.
        paper->child(i).SetActive(&paper->child(i) == verdict);
    }
    for (const BaseTaskContent* task : content.GetTasks(TaskType::Bill)) {
        const auto& bill = static_cast<const BillTaskContent&>(*task);
        for (const auto& policy : bill.policies()) {
            // The curly quotes are part of the printed line, so their width counts towards the
            // fit.
            Print("Verdict/Line", "\u201C" + policy.content() + "\u201D");
            Print("Verdict/Why", policy.why());
            ExpectFits(bill.id() + " line " + policy.id());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BillPaperFit,
                         ::testing::Values(PaperCase{"Prefabs/BillPaper", 1280, 720},
                                           PaperCase{"Prefabs/BillPaper", 1920, 1080},
                                           PaperCase{"Prefabs/BillPaper", 1280, 720, 150},
                                           PaperCase{"Prefabs/BillPaper", 1920, 1080, 150}));
// Letters get one more case than bills: 125 % at the larger window, between the normal and the
// largest text.
INSTANTIATE_TEST_SUITE_P(Sizes, LetterPaperFit,
                         ::testing::Values(PaperCase{"Prefabs/DiplomacyLetter", 1280, 720},
                                           PaperCase{"Prefabs/DiplomacyLetter", 1920, 1080},
                                           PaperCase{"Prefabs/DiplomacyLetter", 1920, 1080, 125},
                                           PaperCase{"Prefabs/DiplomacyLetter", 1280, 720, 150},
                                           PaperCase{"Prefabs/DiplomacyLetter", 1920, 1080, 150}));

// The verdict belongs to the White House view, not to a paper prefab, so the whole view is shown,
// here at the default text size.
INSTANTIATE_TEST_SUITE_P(Sizes, VerdictFit,
                         ::testing::Values(PaperCase{"Views/WhiteHouseView", 1280, 720},
                                           PaperCase{"Views/WhiteHouseView", 1920, 1080}));

} // namespace
