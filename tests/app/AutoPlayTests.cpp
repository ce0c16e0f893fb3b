#include "FirstTerm.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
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

// One Fast term headless per strategy, played side by side once for every test here.
class AutoPlay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::map<std::string, std::future<Term>> running;
        for (const char* strategy : {"good", "careless", "idle"}) {
            running[strategy] = std::async(std::launch::async, [strategy] {
                const FirstTerm game;
                const std::string report = game.path("report.json").string();
                Term term;
                term.result = game.Run({"--autoplay", strategy, "--headless", "--difficulty", "Fast",
                                        "--seed", "7", "--report", report},
                                       std::chrono::minutes(8));
                std::ifstream in(report);
                term.report = nlohmann::json::parse(in, nullptr, false);
                return term;
            });
        }
        for (auto& [run, future] : running) {
            terms()[run] = future.get();
        }
    }

    static std::map<std::string, Term>& terms() {
        static std::map<std::string, Term> played;
        return played;
    }
};

TEST_F(AutoPlay, EveryStrategyEndsOnTheCertificateWithNoErrorLogged) {
    for (const std::string strategy : {"good", "careless", "idle"}) {
        const Term& term = terms()[strategy];
        ASSERT_FALSE(term.result.timedOut) << strategy;
        EXPECT_EQ(term.result.exitCode, 0) << strategy << "\n" << term.result.out << term.result.err;
        ASSERT_TRUE(term.report.is_object()) << strategy << ": no readable report";
        EXPECT_TRUE(term.report["finished"].get<bool>()) << strategy;
        EXPECT_TRUE(term.report["errors"].empty()) << strategy << ": " << term.report["errors"].dump();
        EXPECT_EQ(term.report["strategy"], strategy);
        EXPECT_NE(term.result.out.find("autoplay " + strategy + ": certificate reached"), std::string::npos)
            << term.result.out;
    }
}

TEST_F(AutoPlay, GoodScoresAboveCarelessAndCarelessAboveIdle) {
    const int good = terms()["good"].report.value("score", -1);
    const int careless = terms()["careless"].report.value("score", -1);
    const int idle = terms()["idle"].report.value("score", -1);
    EXPECT_GT(good, careless);
    EXPECT_GT(careless, idle);
}

TEST_F(AutoPlay, TheKeyboardAlonePlaysTheSameTerm) {
    const Term& term = terms()["good keys"];
    ASSERT_FALSE(term.result.timedOut);
    EXPECT_EQ(term.result.exitCode, 0) << term.result.out << term.result.err;
    ASSERT_TRUE(term.report.is_object());
    EXPECT_TRUE(term.report["finished"].get<bool>());
    EXPECT_TRUE(term.report["errors"].empty()) << term.report["errors"].dump();
    EXPECT_GT(term.report.value("score", -1), terms()["careless"].report.value("score", -1));
    EXPECT_EQ(term.result.err.find("with the keyboard"), std::string::npos)
        << "an element out of the keyboard's reach";
}

TEST_F(AutoPlay, GoodShowsEveryGameplayView) {
    const nlohmann::json& views = terms()["good"].report["views"];
    for (const char* view :
         {"TitleMenuView", "GenericMessageView", "AvatarSelectionView", "AideView", "AgendaSelectionView",
          "GameplayView", "HudView", "HelpView", "CongressCutsceneView", "SpeechView", "IntermissionView",
          "EndScreenView", "CertificateView"}) {
        EXPECT_NE(std::find(views.begin(), views.end(), view), views.end()) << view << " in " << views.dump();
    }
}

TEST_F(AutoPlay, ReportHoldsTheCertificateAndTheRun) {
    const nlohmann::json& report = terms()["good"].report;
    for (const char* key :
         {"score", "counters", "turns", "views", "frames", "wallSeconds", "warnings", "errors"}) {
        EXPECT_TRUE(report.contains(key)) << key;
    }
    const nlohmann::json& counters = report["counters"];
    for (const char* field :
         {"ImpactPoints", "Difficulty", "Issue", "AgendaOutcome", "BillsSignedCorrectly", "LinesVetoed",
          "LawsDelegatedCorrectly", "DiplomaticMissionsCorrect", "MilitaryActionsCorrect", "WarOutcome"}) {
        EXPECT_TRUE(counters.contains(field)) << field;
    }
    EXPECT_EQ(counters.value("ImpactPoints", -1), report.value("score", -2));
    EXPECT_EQ(counters.value("Difficulty", std::string()), "Fast");
    EXPECT_GE(report.value("turns", 0), 5);
    EXPECT_GT(report.value("frames", 0), 0);
}

} // namespace
