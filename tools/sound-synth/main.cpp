// Writes every sound clip of the game into the given folder as Ogg Vorbis.
// Usage: ft-sound-synth <output folder> [--list]

#include "OggWriter.h"
#include "Recipes.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

// Returns 2 when the folder argument is missing, 1 when a step fails and 0 on success.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [--list]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const bool list = argc > 2 && std::string(argv[2]) == "--list";
    std::error_code ec;
    // An existing folder is not an error, and passing ec reports failures without throwing.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "sound-synth: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }

    Synth::Recipes recipes;
    Synth::AddMusic(recipes);
    Synth::AddPaperSounds(recipes);
    Synth::AddInterfaceSounds(recipes);
    Synth::AddGameCues(recipes);
    Synth::AddCrowdSounds(recipes);
    Synth::AddStingers(recipes);
    Synth::AddTravelSounds(recipes);

    // Every recipe is independent, so they render side by side; the bytes do not depend on the order.
    struct Result {
        std::string error;
        double seconds = 0.0;
    };
    // One slot per recipe, sized before the threads start. A worker writes only to the slot of the
    // index it claimed, so no lock is needed, but neither vector may be resized while they run.
    std::vector<Result> results(recipes.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment gives each index to exactly one worker, and a worker stops once its
        // index is past the end. A long clip therefore holds up only the thread rendering it.
        for (std::size_t i = next++; i < recipes.size(); i = next++) {
            const Synth::Samples samples = recipes[i].make();
            const std::filesystem::path path = folder / (recipes[i].name + ".ogg");
            results[i].seconds = Synth::Seconds(samples.size());
            std::string error;
            if (!Synth::WriteOggVorbis(path.string(), samples, recipes[i].quality, error)) {
                // Kept for the main thread to print, so messages from different workers do not
                // mix.
                results[i].error = path.string() + ": " + error;
            }
        }
    };
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0 when the count is unknown, so this gives 1 thread then,
    // and 8 on a 16-thread machine.
    const unsigned count = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (unsigned i = 0; i < count; ++i) {
        workers.emplace_back(work);
    }
    // All results must be in before they are read below, and destroying a thread that was not
    // joined would end the program.
    for (std::thread& worker : workers) {
        worker.join();
    }

    std::uintmax_t total = 0;
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        // Only the first failure in recipe order is printed. Workers do not stop on an error, so
        // the other recipes have been tried by now.
        if (!results[i].error.empty()) {
            std::fprintf(stderr, "sound-synth: %s\n", results[i].error.c_str());
            return 1;
        }
        const std::uintmax_t size = std::filesystem::file_size(folder / (recipes[i].name + ".ogg"), ec);
        total += size;
        if (list) {
            std::printf("%-28s %6.2f s %7ju bytes\n", recipes[i].name.c_str(), results[i].seconds, size);
        }
    }
    // Integer division rounds the size down to whole units of 1024 bytes.
    std::printf("sound-synth: %zu sounds, %ju KB in %s\n", recipes.size(), total / 1024, folder.c_str());
    return 0;
}
