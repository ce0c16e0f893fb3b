// Kills the real first-term-service with SIGKILL in the middle of a burst of saves, again and
// again, and checks after each restart that every acknowledged save is there and whole.
#include "support/KillRestart.h"

#include <cstdio>
#include <random>
#include <string>

int main(int argc, char** argv) {
    int rounds = 100;
    int players = 16;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--rounds") {
            rounds = std::stoi(argv[i + 1]);
        } else if (name == "--players") {
            players = std::stoi(argv[i + 1]);
        }
    }
    const auto binary =
        std::filesystem::path(argv[0]).parent_path() / "../../src/classroom/first-term-service";
    const auto data = std::filesystem::temp_directory_path() / "ft-service-crash";
    std::filesystem::remove_all(data);
    KillRestart test(binary, data, players);
    std::mt19937 random(19);
    std::uniform_int_distribution<int> delay(50, 400);
    long long acknowledged = 0;
    int lost = 0;
    int torn = 0;
    for (int round = 1; round <= rounds; ++round) {
        const auto result = test.Run(delay(random));
        acknowledged += result.acknowledged;
        lost += result.lost;
        torn += result.torn;
        if (result.lost + result.torn > 0) {
            std::printf("round %d: %d lost, %d torn\n", round, result.lost, result.torn);
        }
    }
    std::printf("%d kills, %d players, %lld acknowledged saves, %d lost, %d torn\n", rounds, players,
                acknowledged, lost, torn);
    std::filesystem::remove_all(data);
    return lost + torn == 0 ? 0 : 1;
}
