#include "support/KillRestart.h"

#include "support/ServiceProcess.h"
#include "support/SignedCall.h"

#include "classroom/ClassroomStore.h"
#include "classroom/Migrations.h"
#include "classroom/Roster.h"
#include "classroom/ServiceSetup.h"
#include "classroom/SqliteDatabase.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

namespace {

// The least padding in bytes; whole marks are added until it is reached. Sequence 12 gives the
// 3-byte mark "12;", repeated 5462 times for 16386 bytes.
constexpr std::size_t PADDING = 16 * 1024;

} // namespace

KillRestart::KillRestart(std::filesystem::path binary, std::filesystem::path dataFolder, int players)
    : _binary(std::move(binary)), _data(std::move(dataFolder)), _players(static_cast<std::size_t>(players)) {
    Prepare();
}

// The result must depend on the sequence alone, because Run builds it again to compare with the
// stored text. The turn stays within 0 to 15, so sequence 17 gives turn 1.
std::string KillRestart::Document(long long sequence) const {
    // The padding repeats the sequence number, so that a save mixed from two writes shows.
    const std::string mark = std::to_string(sequence) + ";";
    std::string padding;
    while (padding.size() < PADDING) {
        padding += mark;
    }
    return nlohmann::json{
        {"general", {{"currentTurn", std::to_string(sequence % 16)}, {"sequence", std::to_string(sequence)}}},
        {"padding", padding}}
        .dump();
}

void KillRestart::Prepare() {
    std::filesystem::create_directories(_data);
    _key = "kill-restart-key";
    // The temporary stream is closed at the end of this statement, so the key is on disk before
    // the service starts. The calls below sign with the same key.
    std::ofstream(_data / "service-key") << _key << "\n";
    {
        // This block closes the database again before the service process opens the same file.
        Classroom::SqliteDatabase database(_data / "classroom.sqlite3");
        Classroom::Migrations::Apply(database);
        Classroom::ClassroomStore store(database, &Classroom::ServiceSetup::LocalClock);
        Classroom::Roster roster(store, Classroom::Secrets::Cost::Minimum);
        const auto teacher =
            std::get<Classroom::Roster::Created>(roster.AddTeacher("teacher", "", "teacher-password"));
        const auto record = store.AddClass("Durability", teacher.user.id);
        for (std::size_t i = 0; i < _players.size(); ++i) {
            roster.AddStudent(record.code, "player" + std::to_string(i), "", "player-password");
        }
    }
    ServiceProcess service(_binary, _data);
    SignedCall calls(service.url(), _key, "firstterm.local");
    for (std::size_t i = 0; i < _players.size(); ++i) {
        Player& player = _players[i];
        player.sessid = calls.Login("player" + std::to_string(i), "player-password");
        const auto started =
            calls.Call("tracking.startGame", player.sessid, SignedCall::Json{{"version", "1.0"}});
        const auto reply = started.json();
        player.psid = std::to_string(reply["psid"].get<long long>());
        player.gameId = reply["gsid"].get<long long>();
    }
    // A regular stop ends the set-up, so that only the rounds are exposed to a kill.
    service.Stop();
}

KillRestart::Round KillRestart::Run(int killAfterMs) {
    std::vector<long long> acknowledged(_players.size(), -1);
    std::atomic<int> acks{0};
    {
        ServiceProcess service(_binary, _data);
        std::atomic<bool> stop{false};
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < _players.size(); ++i) {
            threads.emplace_back([&, i] {
                SignedCall calls(service.url(), _key, "firstterm.local");
                Player& player = _players[i];
                while (!stop) {
                    const long long sequence = ++player.sent;
                    calls.now = Classroom::ServiceSetup::LocalClock();
                    const auto result =
                        calls.Call("tracking.saveState", player.sessid,
                                   SignedCall::Json{{"psid", player.psid},
                                                    {"state", SignedCall::Json{{"data", Document(sequence)}}},
                                                    {"format", "1"}});
                    if (result.status != 200) {
                        return;
                    }
                    acknowledged[i] = sequence;
                    ++acks;
                }
            });
        }
        // The kill lands mid-burst on a loaded machine too: the clock starts at the first reply.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (acks == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
        service.Kill();
        stop = true;
        for (auto& thread : threads) {
            thread.join();
        }
    }

    Round round;
    round.acknowledged = acks;
    Classroom::SqliteDatabase database(_data / "classroom.sqlite3");
    Classroom::ClassroomStore store(database, &Classroom::ServiceSetup::LocalClock);
    for (std::size_t i = 0; i < _players.size(); ++i) {
        if (acknowledged[i] < 0) {
            continue;
        }
        const auto state = store.GameState(_players[i].gameId);
        const auto document = nlohmann::json::parse(state.value_or(""), nullptr, false);
        if (!document.is_object() || !document.contains("general")) {
            ++round.torn;
            continue;
        }
        const long long stored = std::stoll(document["general"].value("sequence", "0"));
        if (*state != Document(stored)) {
            ++round.torn;
        } else if (stored < acknowledged[i]) {
            ++round.lost;
        }
    }
    return round;
}
