/*
 * Plays whole terms by starting the game with --autoplay and judging the exit status, the printed
 * output and the JSON report it leaves. Play handles one run from its label; the test starts the
 * runs in parallel, collects them into a map under the same labels, checks each alone and then
 * compares their scores.
 */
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

// One Fast term headless with the bot; "good keys" is the good bot on the keyboard alone.
Term Play(const std::string& run) {
    const FirstTerm game;
    const std::string report = game.path("report.json").string();
    // The label's first word is the strategy: "good keys" has its space at 4 and gives "good",
    // while "idle" has none, so find returns npos and substr keeps the whole word.
    std::vector<std::string> arguments = {"--autoplay", run.substr(0, run.find(' ')),
                                          "--headless", "--difficulty",
                                          "Fast",       "--seed",
                                          "7",          "--report",
                                          report};
    if (run.ends_with(" keys")) {
        arguments.push_back("--autoplay-keys");
    }
    Term term;
    term.result = game.Run(arguments, std::chrono::minutes(12));
    std::ifstream in(report);
    // With exceptions off, a missing or malformed report parses to a discarded value. Its
    // is_object() is false, so the test reports it instead of throwing from here.
    term.report = nlohmann::json::parse(in, nullptr, false);
    return term;
}

// The four terms play side by side, in one test so that they play once.
TEST(AutoPlay, WholeFastTermsEndOnTheCertificateAndScoreInTheOrderOfCare) {
    const std::vector<std::string> runs = {"good", "careless", "idle", "good keys"};
    std::map<std::string, std::future<Term>> running;
    for (const std::string& run : runs) {
        // std::launch::async gives each run its own thread at once; the default policy could defer
        // them all until get() and play them one after another. The label is captured by copy.
        running[run] = std::async(std::launch::async, [run] { return Play(run); });
    }
    std::map<std::string, Term> terms;
    for (auto& [run, future] : running) {
        // get() waits for the run and rethrows anything Play threw, so every term is complete
        // before the checks begin.
        terms[run] = future.get();
    }

    for (const std::string& run : runs) {
        SCOPED_TRACE(run);
        const Term& term = terms[run];
        ASSERT_FALSE(term.result.timedOut);
        EXPECT_EQ(term.result.exitCode, 0) << term.result.out << term.result.err;
        // The lookups below index the report by key, which needs an object, so any other value has
        // to end the test here.
        ASSERT_TRUE(term.report.is_object()) << "no readable report";
        EXPECT_TRUE(term.report["finished"].get<bool>());
        EXPECT_TRUE(term.report["errors"].empty()) << term.report["errors"].dump();
        const std::string strategy = run.substr(0, run.find(' '));
        EXPECT_EQ(term.report["strategy"], strategy);
        EXPECT_NE(term.result.out.find("autoplay " + strategy + ": certificate reached"), std::string::npos)
            << term.result.out;
        EXPECT_EQ(term.result.err.find("with the keyboard"), std::string::npos)
            << "out of the keyboard's reach";
    }

    const auto score = [&terms](const std::string& run) { return terms[run].report.value("score", -1); };
    EXPECT_GT(score("good"), score("careless"));
    EXPECT_GT(score("careless"), score("idle"));
    // The keyboard run only has to beat the careless one; its score need not equal that of "good".
    EXPECT_GT(score("good keys"), score("careless"));

    // Every view of the game but the sign-in, the lost connection and the credits, which a term
    // without the classroom service and without a detour from the title menu never needs.
    const nlohmann::json& views = terms["good"].report["views"];
    for (const char* view :
         {"LoadingView", "TitleMenuView", "GenericMessageView", "AvatarSelectionView", "GameplayView",
          "AgendaSelectionView", "DelegationView", "IntermissionView", "SpeechView", "EndScreenView",
          "WhiteHouseView", "HudView", "CertificateView", "CongressCutsceneView", "DiplomacyCutsceneView",
          "OverlayView", "AideView", "HelpView"}) {
        EXPECT_NE(std::find(views.begin(), views.end(), view), views.end()) << view << " in " << views.dump();
    }

    const nlohmann::json& report = terms["good"].report;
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
    // The two fallbacks differ so that a score missing from both places cannot pass as equal.
    EXPECT_EQ(counters.value("ImpactPoints", -1), report.value("score", -2));
    EXPECT_EQ(counters.value("Difficulty", std::string()), "Fast");
    EXPECT_GE(report.value("turns", 0), 5);
    EXPECT_GT(report.value("frames", 0), 0);
}

} // namespace
