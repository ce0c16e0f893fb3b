/*
 * Times the parsing and building of the shipped game content and of the localization table, once
 * from memory and once from disk. Both benchmarks share one loop and differ only in the reader
 * they pass in, a function from a path to the file's text. Comparing the two results shows what
 * file access adds.
 */
#include "content/ContentManager.h"
#include "content/LocalizationManager.h"
#include "platform/service/Log.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace {

// A file that cannot be opened gives nullopt and not an empty text, so that the loaders can tell
// the two apart.
std::optional<std::string> ReadAsset(const std::string& path) {
    std::ifstream stream(std::string(FT_ASSET_DIR) + "/" + path, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Every shipped content file and the table, read once so that only parsing and building is timed.
TextReader MemoryReader() {
    std::map<std::string, std::string> files;
    const ContentFiles paths;
    for (const std::string* path :
         {&paths.issueFile, &paths.warFile, &paths.nationsFile, &paths.speechesFile, &paths.intermissionFile,
          &paths.billsFile, &paths.diplomacyFile, &paths.militaryFile, &paths.helpFile}) {
        // A file that cannot be read is left out of the map. The reader then answers nullopt for
        // it, just as the disk reader does.
        if (auto text = ReadAsset(*path)) {
            files[*path] = std::move(*text);
        }
    }
    if (auto text = ReadAsset(Lanthorn::Localization::LocalizationManager::DEFAULT_FILE)) {
        files[Lanthorn::Localization::LocalizationManager::DEFAULT_FILE] = std::move(*text);
    }
    // The closure owns the map, so the reader stays valid after this function returns. Each call
    // hands out a copy of the text, and that copying is part of the timed work.
    return [files = std::move(files)](const std::string& path) -> std::optional<std::string> {
        const auto found = files.find(path);
        return found == files.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
}

void LoadShippedContentAndTable(benchmark::State& state, TextReader reader) {
    Platform::Log::SetPrintToStandardError(false);
    for (auto _ : state) {
        // Both managers are built anew in each iteration, so nothing loaded earlier is reused
        // through them.
        ContentManager content(reader);
        const std::optional<ContentError> error = content.LoadAll();
        Lanthorn::Localization::LocalizationManager localization(reader);
        if (error || localization.loadError()) {
            // A content error takes precedence; the table's error is read only when there is none,
            // and the condition above then guarantees that it is set.
            state.SkipWithError((error ? error->Message() : *localization.loadError()).c_str());
            break;
        }
        benchmark::DoNotOptimize(content.GetTasks().size() + localization.GetNumKeys());
    }
    Platform::Log::SetPrintToStandardError(true);
}

void BM_LoadFromMemory(benchmark::State& state) {
    LoadShippedContentAndTable(state, MemoryReader());
}
void BM_LoadFromDisk(benchmark::State& state) {
    LoadShippedContentAndTable(state, ReadAsset);
}

BENCHMARK(BM_LoadFromMemory)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadFromDisk)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
