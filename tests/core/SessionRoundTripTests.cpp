#include "support/SessionSnapshot.h"

#include "core/GameSession.h"
#include "platform/service/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Over the saves the game wrote and the documents that once broke a save (the session fuzzer's
// seeds and regressions): whatever the reader accepts, the writer's text loads again, reads the
// same values and saves to the same text.
TEST(SessionRoundTrip, EveryAcceptedDocumentSavesToTextThatLoadsWithTheSameValues) {
    Platform::Log::SetPrintToStandardError(false);
    int accepted = 0;
    for (const char* folder : {"fuzz/seeds/session", "fuzz/regressions/session"}) {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(FT_SOURCE_DIR) / folder)) {
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            GameSession first;
            if (!first.Load(text)) {
                continue;
            }
            ++accepted;
            const std::string values = SessionSnapshot(first);
            const std::string saved = first.Save();
            GameSession second;
            ASSERT_TRUE(second.Load(saved)) << saved;
            EXPECT_EQ(SessionSnapshot(second), values);
            EXPECT_EQ(second.Save(), saved);
        }
    }
    Platform::Log::SetPrintToStandardError(true);
    EXPECT_GE(accepted, 5);
}

} // namespace
