#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Bursts of saves against the real service, killed with SIGKILL in the middle of each burst and
// started again: afterwards every save the service acknowledged must be in the database, whole.
class KillRestart {
public:
    struct Round {
        // Saves the service answered during the burst.
        int acknowledged = 0;
        // An acknowledged save missing after the restart (an older one, or none, found instead).
        int lost = 0;
        // A stored save that is not the complete document that was sent.
        int torn = 0;
    };

    KillRestart(std::filesystem::path binary, std::filesystem::path dataFolder, int players);

    // Starts the service, saves from every player until it is killed some milliseconds later,
    // then checks the database as the restarted service will find it.
    Round Run(int killAfterMs);

private:
    struct Player {
        std::string sessid;
        std::string psid;
        long long gameId = 0;
        long long sent = 0;
    };

    void Prepare();
    std::string Document(long long sequence) const;

    std::filesystem::path _binary;
    std::filesystem::path _data;
    std::vector<Player> _players;
    std::string _key;
};
