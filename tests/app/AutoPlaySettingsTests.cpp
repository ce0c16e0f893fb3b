#include "FirstTerm.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <map>
#include <string>
#include <vector>

namespace {

struct Term {
    ChildProcess::Result result;
    nlohmann::json report;
};

Term PlayGood(const std::vector<std::string>& settings) {
    const FirstTerm game;
    const std::string report = game.path("report.json").string();
    std::vector<std::string> arguments = {"--autoplay", "good", "--headless", "--difficulty", "Fast",
                                          "--seed",     "7",    "--report",   report};
    arguments.insert(arguments.end(), settings.begin(), settings.end());
    Term term;
    term.result = game.Run(arguments, std::chrono::minutes(20));
    std::ifstream in(report);
    term.report = nlohmann::json::parse(in, nullptr, false);
    return term;
}

// The good bot's Fast term under the player's settings, side by side. The largest text, reduced
// motion and the untimed clock share one term: each must let the term reach the certificate, and
// together they cost one term of CI time. The doubled limit plays its own term, twice as long; the
// tenfold one differs from it only in the clock's pace, which the flow tests check, and plays its
// whole term in scripts/autoplay-settings.
TEST(AutoPlaySettings, GoodTermsReachTheCertificateWithLargeTextReducedMotionAndEachLongerLimit) {
    const std::map<std::string, std::vector<std::string>> runs = {
        {"untimed", {"--text-size", "150", "--reduced-motion", "--time-limit", "untimed"}},
        {"x2", {"--time-limit", "x2"}}};
    std::map<std::string, std::future<Term>> running;
    for (const auto& [name, settings] : runs) {
        running[name] = std::async(std::launch::async, [settings] { return PlayGood(settings); });
    }
    std::map<std::string, Term> terms;
    for (auto& [name, future] : running) {
        terms[name] = future.get();
    }

    for (const auto& [name, term] : terms) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(term.result.timedOut);
        EXPECT_EQ(term.result.exitCode, 0) << term.result.out << term.result.err;
        ASSERT_TRUE(term.report.is_object()) << "no readable report";
        EXPECT_TRUE(term.report["finished"].get<bool>());
        EXPECT_TRUE(term.report["errors"].empty()) << term.report["errors"].dump();
        EXPECT_NE(term.result.out.find("autoplay good: certificate reached"), std::string::npos);
        EXPECT_GE(term.report.value("turns", 0), 5);
        EXPECT_GT(term.report.value("score", 0), 0);
    }

    EXPECT_EQ(terms["untimed"].report.value("score", -1), terms["x2"].report.value("score", -2))
        << "the same choices score the same under any time limit";
    const std::string untimed = terms["untimed"].result.out + terms["untimed"].result.err;
    EXPECT_GE(CountOf(untimed, "Autoplay presses EndYear"), 4u) << "each timed year ends from the HUD";
    const std::string doubled = terms["x2"].result.out + terms["x2"].result.err;
    EXPECT_EQ(CountOf(doubled, "Autoplay presses EndYear"), 0u) << "the button shows only untimed";
    // The years' clocks make up much of a term, though they stop while the President works inside:
    // at half pace the term takes a quarter again as many frames as one whose years end as soon as
    // the clock has run through.
    EXPECT_GT(terms["x2"].report.value("frames", 0), terms["untimed"].report.value("frames", 0) * 5 / 4);
}

} // namespace
