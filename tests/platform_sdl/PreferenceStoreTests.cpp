/*
 * Holds two preference stores, one in memory and one in an SQLite file, to the same contract, and
 * then checks what only the file can promise. The typed fixture builds a fresh store through a
 * maker type, so one test body runs against both. The SQLite tests work in a temporary folder and
 * cover reopening, a process that ends without closing, a damaged file and a location that cannot
 * be used. In the last case the store must go on working from memory and say that nothing will be
 * kept.
 */
#include "LogRecorder.h"
#include "TempFolder.h"

#include "platform/headless/MemoryPreferenceStore.h"
#include "platform/sdl/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

using Platform::MemoryPreferenceStore;
using Platform::PreferenceStore;
using Platform::SqlitePreferenceStore;

namespace {

// Takes the folder only so that both makers can be called alike.
struct MemoryStoreMaker {
    std::unique_ptr<PreferenceStore> Make(const TempFolder&) {
        return std::make_unique<MemoryPreferenceStore>();
    }
};

struct SqliteStoreMaker {
    std::unique_ptr<PreferenceStore> Make(const TempFolder& folder) {
        return std::make_unique<SqlitePreferenceStore>(folder.path());
    }
};

template <typename Maker>
class PreferenceStoreContract : public ::testing::Test {
protected:
    // Declared before the store, because the store's initializer uses it and members are destroyed
    // in reverse: the store closes while its folder is still there.
    TempFolder folder;
    std::unique_ptr<PreferenceStore> store = Maker().Make(folder);
};

using Makers = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
TYPED_TEST_SUITE(PreferenceStoreContract, Makers);

} // namespace

TYPED_TEST(PreferenceStoreContract, SetsGetsOverwritesAndDeletes) {
    // The member is reached through this because the fixture is a template, whose members are not
    // found by their bare name.
    PreferenceStore& store = *this->store;
    EXPECT_FALSE(store.Has("anon"));
    EXPECT_EQ(store.Get("anon"), std::nullopt);

    EXPECT_TRUE(store.Set("anon", "{\"a\":\"1\"}"));
    // An empty value is still a value: Has must tell it from a missing key, and Get must return an
    // empty string, not nullopt.
    EXPECT_TRUE(store.Set("empty", ""));
    EXPECT_TRUE(store.Set("anon", "{\"a\":\"2\"}"));
    EXPECT_TRUE(store.Has("anon"));
    EXPECT_EQ(store.Get("anon"), "{\"a\":\"2\"}");
    EXPECT_TRUE(store.Has("empty"));
    EXPECT_EQ(store.Get("empty"), "");

    EXPECT_TRUE(store.Delete("anon"));
    // Deleting a key that was never set counts as success, so callers need not ask Has first.
    EXPECT_TRUE(store.Delete("never-set"));
    EXPECT_FALSE(store.Has("anon"));
    EXPECT_TRUE(store.Has("empty"));

    store.Set("user", "x");
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.Has("user"));
    EXPECT_FALSE(store.Has("empty"));
}

TYPED_TEST(PreferenceStoreContract, KeepsAnyTextExactly) {
    PreferenceStore& store = *this->store;
    // Quotes, an SQL comment mark, a newline and UTF-8 bytes, followed by a zero byte. The zero is
    // added as a separate string because building one from a literal would stop there; a store
    // that measured text by its terminator would lose "after".
    const std::string tricky =
        std::string("it's \"quoted\"; DROP TABLE preferences; --\n\xc3\xa9\xe2\x82\xac") +
        std::string(1, '\0') + "after";
    const std::string key = "key'); DELETE FROM preferences; --";
    ASSERT_TRUE(store.Set(key, tricky));
    // A second row as witness: if the key above were run as SQL, this one would be gone.
    ASSERT_TRUE(store.Set("other", "kept"));
    EXPECT_EQ(store.Get(key), tricky);
    EXPECT_EQ(store.Get("other"), "kept");
    EXPECT_TRUE(store.Flush());
}

TEST(SqlitePreferenceStore, ValuesOutliveTheStore) {
    TempFolder folder;
    {
        // Neither folder exists yet, so the store has to create the whole path.
        SqlitePreferenceStore store(folder.path() / "nested" / "data");
        EXPECT_TRUE(store.persistent());
        store.Set("session", "abc");
        store.Set("gone", "1");
        store.Delete("gone");
        EXPECT_TRUE(store.Flush());
    }
    // The first store was closed at the end of its block, so these values can only come from the
    // file.
    SqlitePreferenceStore reopened(folder.path() / "nested" / "data");
    EXPECT_EQ(reopened.Get("session"), "abc");
    EXPECT_FALSE(reopened.Has("gone"));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "nested" / "data" / "prefs.sqlite"));
}

TEST(SqlitePreferenceStore, AWriteThatReturnedSurvivesAKilledProcess) {
    TempFolder folder;
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Never closed, never flushed: the process just ends.
        auto* store = new SqlitePreferenceStore(folder.path());
        const bool written = store->Set("anon", "saved before the crash") && store->Set("player", "Ada");
        // _exit skips destructors and exit handlers, so nothing gets a chance to close the store.
        // The result travels in the exit code, because a failed expectation in the child would not
        // be counted by the parent.
        _exit(written ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    SqlitePreferenceStore store(folder.path());
    EXPECT_EQ(store.Get("anon"), "saved before the crash");
    EXPECT_EQ(store.Get("player"), "Ada");
}

TEST(SqlitePreferenceStore, ADamagedFileIsMovedAsideAndReported) {
    TempFolder folder;
    const auto file = folder.path() / "prefs.sqlite";
    const std::string garbage(8192, 'x');
    // The stream is a temporary and closes at the end of this statement, so the bytes are in the
    // file before the store opens it.
    std::ofstream(file, std::ios::binary) << garbage;

    LogRecorder log;
    SqlitePreferenceStore store(folder.path());

    ASSERT_TRUE(store.movedAsideTo().has_value());
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(log.CountErrorsContaining(file.string()), 1);
    EXPECT_EQ(log.CountErrorsContaining(store.movedAsideTo()->string()), 1);
    std::ifstream aside(*store.movedAsideTo(), std::ios::binary);
    const std::string kept{std::istreambuf_iterator<char>(aside), std::istreambuf_iterator<char>()};
    // The damaged bytes must be kept unaltered in the moved file.
    EXPECT_EQ(kept, garbage);

    EXPECT_TRUE(store.Set("anon", "fresh"));
    EXPECT_EQ(store.Get("anon"), "fresh");
}

// Something in the way of the file is no damage: it may hold the player's saves, so it stays.
TEST(SqlitePreferenceStore, AFileThatCannotBeOpenedIsKeptWhereItIs) {
    TempFolder folder;
    const auto file = folder.path() / "prefs.sqlite";
    // A folder that bears the database's name cannot be opened as a file, and its content shows
    // whether it was touched.
    std::filesystem::create_directories(file / "inside");

    LogRecorder log;
    SqlitePreferenceStore store(folder.path());

    EXPECT_FALSE(store.movedAsideTo().has_value());
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(log.CountErrorsContaining("will not be kept"), 1);
    EXPECT_TRUE(std::filesystem::exists(file / "inside"));
    // One entry means that nothing was renamed or created beside the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    EXPECT_TRUE(store.Set("anon", "this run only"));
    EXPECT_EQ(store.Get("anon"), "this run only");
}

TEST(SqlitePreferenceStore, WithoutAUsableFolderValuesLiveInMemoryAndFlushSaysSo) {
    TempFolder folder;
    // A plain file in the place of a parent folder makes it impossible to create "data" below it.
    const auto blocker = folder.path() / "not-a-folder";
    std::ofstream(blocker) << "a file where the folder should be";

    LogRecorder log;
    SqlitePreferenceStore store(blocker / "data");

    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(log.CountErrorsContaining("will not be kept"), 1);
    EXPECT_TRUE(store.Set("anon", "this run only"));
    EXPECT_EQ(store.Get("anon"), "this run only");
    // Set succeeds from memory, so Flush is the call that tells a caller the values did not reach
    // the disk.
    EXPECT_FALSE(store.Flush());
}
