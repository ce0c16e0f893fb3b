#include "FirstTerm.h"
#include "Pictures.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Pictures::Area;

// Where the HUD draws at 1920×1080: the turn clock's dial at the top right, the approval and agenda
// meters at the top of the sidebar.
constexpr Area CLOCK = {1688, 38, 184, 184};
constexpr Area METERS = {48, 84, 312, 208};
const std::string EARLIER = "an earlier certificate";
constexpr int TURNS = 4;

struct DrawnTerm {
    ChildProcess::Result result;
    nlohmann::json report;
    fs::path pictures;
    fs::path data;
};

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One term by the good bot, drawn off screen, pressing Print twice on the certificate; its data
// folder already holds a certificate from an earlier term.
DrawnTerm Play(const FirstTerm& game, const std::string& difficulty) {
    DrawnTerm term;
    term.pictures = game.path("pictures");
    term.data = game.path("data");
    fs::create_directories(term.data);
    std::ofstream(term.data / "certificate.png", std::ios::binary) << EARLIER;
    const fs::path report = game.path("report.json");
    term.result = game.Run({"--autoplay", "good", "--difficulty", difficulty, "--seed", "7", "--screenshots",
                            term.pictures.string(), "--data-dir", term.data.string(), "--autoplay-prints",
                            "2", "--report", report.string()},
                           std::chrono::minutes(14));
    std::ifstream in(report);
    term.report = nlohmann::json::parse(in, nullptr, false);
    return term;
}

Platform::ImageData Picture(const DrawnTerm& term, const std::string& name) {
    const auto image = Pictures::ReadPng(term.pictures / name);
    EXPECT_TRUE(image.has_value()) << name << " is missing or not a picture";
    return image.value_or(Platform::ImageData{});
}

// The two terms play side by side, each in its own folder.
TEST(DrawnTerm, WholeNormalAndFastTermsWalkToTheCapitolPrintTheCertificateTwiceAndPictureTheHud) {
    const std::vector<std::string> difficulties = {"Normal", "Fast"};
    std::map<std::string, FirstTerm> games;
    std::map<std::string, std::future<DrawnTerm>> running;
    for (const std::string& difficulty : difficulties) {
        const FirstTerm& game = games[difficulty];
        running[difficulty] =
            std::async(std::launch::async, [&game, difficulty] { return Play(game, difficulty); });
    }
    std::map<std::string, DrawnTerm> terms;
    for (auto& [difficulty, future] : running) {
        terms[difficulty] = future.get();
    }

    for (const std::string& difficulty : difficulties) {
        SCOPED_TRACE(difficulty);
        const DrawnTerm& term = terms[difficulty];
        ASSERT_FALSE(term.result.timedOut);
        EXPECT_EQ(term.result.exitCode, 0) << term.result.out << term.result.err;
        ASSERT_TRUE(term.report.is_object()) << "no readable report";
        EXPECT_TRUE(term.report["finished"].get<bool>());
        EXPECT_TRUE(term.report["errors"].empty()) << term.report["errors"].dump();
        EXPECT_EQ(term.report["counters"].value("Difficulty", std::string()), difficulty);
        EXPECT_GE(term.report.value("turns", 0), TURNS + 1);
        const nlohmann::json& views = term.report["views"];
        for (const char* view : {"GameplayView", "CongressCutsceneView", "SpeechView", "IntermissionView",
                                 "EndScreenView", "CertificateView"}) {
            EXPECT_NE(std::find(views.begin(), views.end(), view), views.end()) << view;
        }
        // The inauguration, a speech each year and the farewell: each a walk to the Capitol's door.
        EXPECT_GE(CountOf(term.result.err, "Autoplay presses Map/Content/Board/Objects/Capitol"), 2U);

        EXPECT_EQ(Read(term.data / "certificate.png"), EARLIER) << "a print overwrote an earlier certificate";
        for (const char* name : {"certificate-2.png", "certificate-3.png"}) {
            SCOPED_TRACE(name);
            const auto certificate = Pictures::ReadPng(term.data / name);
            ASSERT_TRUE(certificate.has_value()) << "not printed";
            EXPECT_EQ(certificate->width, 1024);
            EXPECT_EQ(certificate->height, 768);
            EXPECT_GT(Pictures::ShareStandingOut(*certificate), 0.1) << "a blank certificate";
            // The sheet covers the page: each quarter of the picture is parchment, not the white page.
            const Platform::ImageData page{certificate->width, certificate->height,
                                           std::vector<std::uint8_t>(certificate->rgba.size(), 255)};
            const int w = certificate->width / 2;
            const int h = certificate->height / 2;
            for (const Area quarter :
                 {Area{0, 0, w, h}, Area{w, 0, w, h}, Area{0, h, w, h}, Area{w, h, w, h}}) {
                EXPECT_GT(Pictures::ShareChanged(*certificate, page, quarter), 0.9)
                    << "the sheet misses the quarter at " << quarter.x << "," << quarter.y;
            }
            EXPECT_NE(term.result.err.find("Certificate saved to " + (term.data / name).string()),
                      std::string::npos);
        }
        EXPECT_FALSE(fs::exists(term.data / "certificate-4.png"));
        EXPECT_GT(Pictures::ShareStandingOut(Picture(term, "end.png")), 0.2);
    }

    // Each year the clock runs down between its quarter pictures, and the meters move over the term and
    // from year to year until the good bot has filled both, in the third year.
    const DrawnTerm& fast = terms["Fast"];
    for (int turn = 1; turn <= TURNS; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        const std::string year = "turn" + std::to_string(turn) + "-";
        const Platform::ImageData quarter = Picture(fast, year + "25.png");
        const Platform::ImageData half = Picture(fast, year + "50.png");
        const Platform::ImageData late = Picture(fast, year + "75.png");
        EXPECT_EQ(quarter.width, 1920);
        EXPECT_EQ(quarter.height, 1080);
        EXPECT_GT(Pictures::ShareChanged(quarter, half, CLOCK), 0.05);
        EXPECT_GT(Pictures::ShareChanged(half, late, CLOCK), 0.05);
        if (turn > 1 && turn < TURNS) {
            const std::string before = "turn" + std::to_string(turn - 1) + "-50.png";
            EXPECT_GT(Pictures::ShareChanged(Picture(fast, before), half, METERS), 0.01)
                << "the meters stood still since " << before;
        }
    }
    EXPECT_GT(Pictures::ShareChanged(Picture(fast, "turn1-25.png"), Picture(fast, "turn4-75.png"), METERS),
              0.01);
}

} // namespace
