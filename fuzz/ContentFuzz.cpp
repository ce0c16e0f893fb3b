// Any text as each of the nine content files in turn, and as the localization table: records or an
// error naming the file, never a crash.
#include "FuzzInput.h"

#include "content/ContentManager.h"
#include "content/LocalizationManager.h"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput::Quiet();
    const std::string text = FuzzInput::Text(data, size);
    // The paths below point into this object, so it has to outlive the loop.
    const ContentFiles files;
    const std::array<const std::string*, 9> paths = {
        &files.warFile,      &files.billsFile,        &files.diplomacyFile,
        &files.militaryFile, &files.issueFile,        &files.nationsFile,
        &files.speechesFile, &files.intermissionFile, &files.helpFile};
    for (const std::string* path : paths) {
        // Only the file under test gets the fuzzed text; the others get an empty data element. A
        // new manager for each path keeps records of one round out of the next.
        ContentManager content([&](const std::string& asked) -> std::optional<std::string> {
            return asked == *path ? text : std::string("<data/>");
        });
        const std::optional<ContentError> error = content.LoadAll();
        // The other eight files hold the same plain document, so an error may only name the fuzzed
        // one.
        if (error && error->file != *path) {
            FuzzInput::Broken("an error blamed " + error->file + " for " + *path);
        }
        // Runs after a reported error too, so whatever tasks the manager then lists must also be
        // found by id.
        for (const auto& task : content.GetTasks()) {
            if (content.Find<BaseTaskContent>(task->id()) == nullptr) {
                FuzzInput::Broken("a loaded task is not found by its id: " + task->id());
            }
        }
    }
    Lanthorn::Localization::LocalizationManager localization(
        [&](const std::string&) -> std::optional<std::string> { return text; }, "localization/en.xml");
    if (const auto keys = localization.GetKeys()) {
        for (const std::string& key : *keys) {
            // The result is dropped: the lookup only has to return for each key the table lists.
            localization.GetString(key);
        }
    }
    return 0;
}
