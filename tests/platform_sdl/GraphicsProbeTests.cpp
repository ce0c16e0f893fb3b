/*
 * Pins down the one-line reply by which a probe program describes the graphics it found, the
 * running of such a program, and the driver names that count as drawing on the CPU. ParseReply and
 * Reply are checked as inverses on literal lines. Ask is then run against small shell scripts in
 * place of the probe, which shows how output, exit status and time limit are turned into an
 * outcome and a detail text. The cases share no state, so they can run in any order.
 */
#include "platform/sdl/GraphicsDriver.h"
#include "platform/sdl/GraphicsProbe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace GraphicsProbe = Platform::GraphicsProbe;
using GraphicsProbe::Outcome;

namespace {

// An empty outcome means that ParseReply must refuse the line, and detail is then not compared.
struct ReplyCase {
    const char* name;
    const char* reply;
    std::optional<Outcome> outcome;
    const char* detail;
};

class GraphicsProbeReply : public testing::TestWithParam<ReplyCase> {};

TEST_P(GraphicsProbeReply, IsOneLineOfAKnownKind) {
    const ReplyCase& c = GetParam();
    const auto answer = GraphicsProbe::ParseReply(c.reply);
    ASSERT_EQ(answer.has_value(), c.outcome.has_value());
    if (answer) {
        EXPECT_EQ(answer->outcome, *c.outcome);
        EXPECT_EQ(answer->detail, c.detail);
        // Writing the answer back must restore the kind, the space and the newline, so "renderer
        // \n" keeps its space even though the name is empty.
        EXPECT_EQ(GraphicsProbe::Reply(*answer), c.reply) << "written back as it was read";
    }
}

// The closing newline is what proves a reply complete: "renderer llvmpipe" without it is refused,
// as it may have been cut off. "renderers a" shows that the kind is compared as a whole word and
// not as a prefix.
INSTANTIATE_TEST_SUITE_P(
    Replies, GraphicsProbeReply,
    testing::Values(ReplyCase{"Renderer", "renderer llvmpipe (LLVM 15.0.6, 256 bits)\n", Outcome::Renderer,
                              "llvmpipe (LLVM 15.0.6, 256 bits)"},
                    ReplyCase{"RendererWithoutName", "renderer \n", Outcome::Renderer, ""},
                    ReplyCase{"NoRenderer", "none Couldn't find matching GLX visual\n", Outcome::NoRenderer,
                              "Couldn't find matching GLX visual"},
                    ReplyCase{"WithoutItsEnd", "renderer llvmpipe", std::nullopt, ""},
                    ReplyCase{"Empty", "", std::nullopt, ""},
                    ReplyCase{"TwoLines", "renderer a\nrenderer b\n", std::nullopt, ""},
                    ReplyCase{"UnknownKind", "renderers a\n", std::nullopt, ""},
                    ReplyCase{"Other", "Segmentation fault\n", std::nullopt, ""}),
    [](const testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

TEST(GraphicsProbe, ReplyKeepsAnErrorOnOneLine) {
    // A newline inside the detail has to become a space, since ParseReply would refuse the two
    // lines it would otherwise make.
    const std::string reply = GraphicsProbe::Reply({Outcome::NoRenderer, "no visual\nfor you"});
    EXPECT_EQ(reply, "none no visual for you\n");
}

TEST(GraphicsDriver, ThoseThatRasterizeOnTheCpuAreKnownByName) {
    for (const char* driver : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer",
                               "SwiftShader Device (Subzero)"}) {
        EXPECT_TRUE(Platform::DrawsOnTheCpu(driver)) << driver;
    }
    // An empty name counts as not drawing on the CPU.
    for (const char* driver :
         {"", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 580 (radeonsi)"}) {
        EXPECT_FALSE(Platform::DrawsOnTheCpu(driver)) << driver;
    }
}

struct ProgramCase {
    const char* name;
    // Run by /bin/sh -c, standing in for the probe.
    const char* script;
    Outcome outcome;
    const char* detail;
};

class GraphicsProbeProgram : public testing::TestWithParam<ProgramCase> {};

TEST_P(GraphicsProbeProgram, AnswersOrSaysWhatWentWrong) {
    const ProgramCase& c = GetParam();
    // The limit reappears as "1.5 s" in the expected text of the two hanging cases, so they change
    // together.
    const auto answer = GraphicsProbe::Ask("/bin/sh", {"-c", c.script}, std::chrono::milliseconds(1500));
    EXPECT_EQ(answer.outcome, c.outcome) << answer.detail;
    EXPECT_EQ(answer.detail, c.detail);
}

// A complete reply outweighs a crash that follows it, while a crash alone is reported by its
// signal. "cat" can only end with code 0 if its input is already at its end, so Ask must not leave
// it waiting. HangWithoutOutput closes its output first: the end of the output must not be taken
// for the end of the program, and the time limit still applies. In both hanging cases exec lets
// sleep take over the shell's own process.
INSTANTIATE_TEST_SUITE_P(
    Programs, GraphicsProbeProgram,
    testing::Values(ProgramCase{"Renderer", "printf 'renderer Mesa Intel(R) HD Graphics 4000\\n'",
                                Outcome::Renderer, "Mesa Intel(R) HD Graphics 4000"},
                    ProgramCase{"NoRenderer", "printf 'none No matching GL pixel format available\\n'",
                                Outcome::NoRenderer, "No matching GL pixel format available"},
                    ProgramCase{"CrashAfterTheReply", "printf 'renderer llvmpipe\\n'; kill -SEGV $$",
                                Outcome::Renderer, "llvmpipe"},
                    ProgramCase{"Crash", "kill -SEGV $$", Outcome::Unanswered,
                                "ended by signal 11 (Segmentation fault)"},
                    ProgramCase{"Failure", "exit 3", Outcome::Unanswered, "no reply, exit code 3"},
                    ProgramCase{"WaitsForInput", "cat", Outcome::Unanswered, "no reply, exit code 0"},
                    ProgramCase{"Garble", "printf 'Fatal: no DRI\\n'", Outcome::Unanswered,
                                "an unreadable reply 'Fatal: no DRI'"},
                    ProgramCase{"Flood", "while :; do printf 'renderer llvmpipe '; done", Outcome::Unanswered,
                                "a reply longer than 4096 bytes"},
                    ProgramCase{"Hang", "exec sleep 30", Outcome::Unanswered, "no answer within 1.5 s"},
                    ProgramCase{"HangWithoutOutput", "exec >&-; exec sleep 30", Outcome::Unanswered,
                                "no answer within 1.5 s"}),
    [](const testing::TestParamInfo<ProgramCase>& info) { return std::string(info.param.name); });

TEST(GraphicsProbe, AProgramThatCannotRunIsNotRun) {
    // A program that could not be started gives NotRun with the system's reason, apart from
    // Unanswered, which is for one that ran without a usable reply.
    const auto answer = GraphicsProbe::Ask("/nonexistent/first-term", {std::string(GraphicsProbe::ARGUMENT)},
                                           std::chrono::seconds(5));
    EXPECT_EQ(answer.outcome, Outcome::NotRun);
    EXPECT_EQ(answer.detail, "/nonexistent/first-term: No such file or directory");
}

} // namespace
