// Simulated players against the real first-term-service on loopback: each signs in, starts a game
// and then, once a second for the given time, heartbeats, saves and commits statistics, as a whole
// class would many times over. Prints requests per second, latency percentiles and errors.
#include "support/ServiceProcess.h"
#include "support/SignedCall.h"

#include "classroom/ClassroomStore.h"
#include "classroom/Migrations.h"
#include "classroom/PostgresDatabase.h"
#include "classroom/Roster.h"
#include "classroom/ServiceSetup.h"
#include "classroom/SqliteDatabase.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Json = SignedCall::Json;

// Settings from the command line, with defaults that give 500 players for 60 seconds. An empty
// database string selects SQLite in the data directory; otherwise the string is passed on to
// PostgreSQL.
struct Options {
    int players = 500;
    int seconds = 60;
    // Seconds between the starts of two cycles of one player: 0.5 doubles the load, 2 halves it.
    double pace = 1.0;
    int serverThreads = 64;
    std::string database;
    std::filesystem::path binary;
    std::filesystem::path data = std::filesystem::temp_directory_path() / "ft-service-load";
};

// The outcome of one call. Only status 200 counts as ok, but the time of a failed call goes into
// the percentiles as well.
struct Sample {
    std::string method;
    double milliseconds = 0;
    bool ok = false;
};

// Builds a save of a little over 20 KiB, nearly all of it padding. The turn runs from 0 to 15 and
// starts again, so round 17 saves turn 1, and the text differs from one round to the next. The
// result is a string that the caller puts inside another JSON document.
std::string SaveDocument(int player, int round) {
    std::string padding(20 * 1024, 'x');
    return Json{
        {"general", {{"currentTurn", std::to_string(round % 16)}, {"issue", "1"}, {"player", player}}},
        {"padding", padding}}
        .dump();
}

// Takes the vector by value because it sorts, which leaves the caller's order alone. The index is
// rounded down without interpolation: with 100 values, 0.5 gives 49.5 and so index 49, 0.99 gives
// 98.01 and so index 98, and 1.0 gives the largest value. An empty vector yields 0.
double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

// Used for the set-up only; the service opens the same database itself, from its own arguments or
// from the data directory.
std::unique_ptr<Classroom::Database> Open(const Options& options) {
    if (!options.database.empty()) {
        return std::make_unique<Classroom::PostgresDatabase>(options.database, 4);
    }
    return std::make_unique<Classroom::SqliteDatabase>(options.data / "classroom.sqlite3");
}

// Fills the database directly, without going through the service, with one teacher, one class and
// the players. The local database object is closed on return, which is before main starts the
// service on the same data.
void Prepare(const Options& options) {
    // The whole data directory is deleted here and again at the end of main, so --data must name a
    // directory that holds nothing else of use.
    std::filesystem::remove_all(options.data);
    std::filesystem::create_directories(options.data);
    // The players sign their calls with the same key, so this text and the one given to SignedCall
    // in main must change together.
    std::ofstream(options.data / "service-key") << "load-test-key\n";
    auto database = Open(options);
    Classroom::Migrations::Apply(*database);
    Classroom::ClassroomStore store(*database, &Classroom::ServiceSetup::LocalClock);
    Classroom::Roster roster(store, Classroom::Secrets::Cost::Minimum);
    // std::get throws if the teacher was not created, which ends the run before any load is
    // started.
    const auto teacher =
        std::get<Classroom::Roster::Created>(roster.AddTeacher("teacher", "", "teacher-password"));
    const auto record = store.AddClass("Load", teacher.user.id);
    for (int i = 0; i < options.players; ++i) {
        // The names are player0, player1 and so on, and the threads in main rebuild them from
        // their index. Names and password must match on both sides.
        roster.AddStudent(record.code, "player" + std::to_string(i), "", "player-password");
    }
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    options.binary = std::filesystem::path(argv[0]).parent_path() / "../../src/classroom/first-term-service";
    // Arguments are read in pairs of name and value. An unknown name is passed over together with
    // its value, and a last name without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--players") {
            options.players = std::clamp(std::stoi(value), 1, 2000);
        } else if (name == "--seconds") {
            options.seconds = std::clamp(std::stoi(value), 1, 600);
        } else if (name == "--server-threads") {
            options.serverThreads = std::clamp(std::stoi(value), 1, 256);
        } else if (name == "--pace") {
            options.pace = std::stod(value);
        } else if (name == "--database") {
            options.database = value;
        } else if (name == "--data") {
            options.data = value;
        }
    }
    Prepare(options);
    std::vector<std::string> arguments{"--threads", std::to_string(options.serverThreads)};
    if (!options.database.empty()) {
        arguments.insert(arguments.end(), {"--database", options.database, "--connections", "32"});
    }
    // An empty address afterwards means that the service did not come up; its output is then the
    // only hint at the cause.
    ServiceProcess service(options.binary, options.data, arguments);
    if (service.url().empty()) {
        std::fprintf(stderr, "the service did not start:\n%s\n", service.output().c_str());
        return 1;
    }

    std::mutex mutex;
    std::vector<Sample> samples;
    std::atomic<int> signedIn{0};
    std::atomic<int> setupErrors{0};
    const auto start = Clock::now();
    // A hard limit for set-up and load together, with 30 seconds to spare for the set-up. With 60
    // seconds of load and a set-up of 40, the limit falls 50 seconds into the load and the players
    // stop there.
    const auto end = start + std::chrono::seconds(options.seconds) + std::chrono::seconds(30);
    std::atomic<bool> go{false};
    // Not atomic. It is written before go is set and read by the players only after they have seen
    // go, and this order makes the plain variable visible to them without a race.
    Clock::time_point loadStart;
    std::vector<std::thread> players;
    for (int i = 0; i < options.players; ++i) {
        // One thread per player with its own SignedCall, so the client state is not shared. The
        // index is captured by value because the loop variable changes while the threads start.
        players.emplace_back([&, i] {
            SignedCall calls(service.url(), "load-test-key", "firstterm.local");
            const std::string sessid = calls.Login("player" + std::to_string(i), "player-password");
            const auto started = calls.Call("tracking.startGame", sessid, Json{{"version", "1.0"}});
            const auto reply = started.json();
            if (sessid.empty() || started.status != 200 || !reply.contains("psid")) {
                // A player that fails is counted and leaves. The count matters to the wait in
                // main, which ends when signed-in and failed players together reach the number of
                // players.
                ++setupErrors;
                return;
            }
            const std::string psid = std::to_string(reply["psid"].get<long long>());
            const auto ids =
                calls
                    .Call("tracking.registerStats", sessid,
                          Json{{"stats", Json::array({Json{{"adminName", "Bills Signed Correctly"},
                                                           {"statType", "count"}}})}})
                    .json();
            // The service assigns the statistic's id, and the later saves refer to it by that id.
            // A reply without the name gives "0".
            const std::string sid = std::to_string(ids.value("Bills Signed Correctly", 0));
            // Counted only after the statistic is registered, so none of the set-up calls of the
            // counted players fall into the load phase.
            ++signedIn;
            while (!go) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            // Each thread collects its own samples and takes the mutex once at the end, so that
            // locking does not disturb the measured calls.
            std::vector<Sample> mine;
            // Spread the players over the first second so that they do not all call at once.
            auto next = loadStart + std::chrono::milliseconds(1000 * i / options.players);
            const auto stop = loadStart + std::chrono::seconds(options.seconds);
            for (int round = 0; Clock::now() < stop; ++round) {
                std::this_thread::sleep_until(next);
                // Refreshed in each round because the calls carry a time; the heartbeat sends the
                // same value. It is the clock that the store was given in the set-up.
                calls.now = Classroom::ServiceSetup::LocalClock();
                const std::vector<std::pair<std::string, Json>> cycle{
                    {"tracking.heartbeat", Json{{"psid", psid}, {"time", std::to_string(calls.now)}}},
                    {"tracking.saveState", Json{{"psid", psid},
                                                {"state", Json{{"data", SaveDocument(i, round)}}},
                                                {"format", "1"}}},
                    {"tracking.saveStats",
                     Json{{"psid", psid}, {"stats", Json::array({Json{{"sid", sid}, {"value", round}}})}}},
                };
                // The three calls run one after another, so a player never has more than one
                // request open. The cycle is built beforehand and its JSON work stays out of the
                // measured time.
                for (const auto& [method, args] : cycle) {
                    const auto before = Clock::now();
                    const auto result = calls.Call(method, sessid, args);
                    const double ms =
                        std::chrono::duration<double, std::milli>(Clock::now() - before).count();
                    mine.push_back({method, ms, result.status == 200});
                }
                // Moves on from the planned time, not from the present one. A player that has
                // fallen behind finds the next time already past, does not sleep and catches up,
                // so slow answers do not lower the intended number of rounds until the time is up.
                next += std::chrono::microseconds(static_cast<long long>(1e6 * options.pace));
                if (Clock::now() > end) {
                    break;
                }
            }
            std::lock_guard lock(mutex);
            samples.insert(samples.end(), mine.begin(), mine.end());
        });
    }
    // Also ends at the hard limit, so a player that hangs in the set-up cannot keep the others
    // waiting for longer than that.
    while (signedIn + setupErrors < options.players && Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const double setupSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    loadStart = Clock::now();
    go = true;
    for (auto& player : players) {
        player.join();
    }
    // Taken after the join, so it includes calls that ran past the planned end. The request rate
    // divides by this real duration and not by the option.
    const double loadSeconds = std::chrono::duration<double>(Clock::now() - loadStart).count();
    // The service is stopped before its data directory is removed below.
    service.Stop();

    std::map<std::string, std::vector<double>> byMethod;
    std::vector<double> all;
    int errors = 0;
    for (const auto& sample : samples) {
        byMethod[sample.method].push_back(sample.milliseconds);
        all.push_back(sample.milliseconds);
        errors += sample.ok ? 0 : 1;
    }
    std::printf("players %d (signed in %d, set-up errors %d, set-up %.1f s), load %.1f s, database %s\n",
                options.players, signedIn.load(), setupErrors.load(), setupSeconds, loadSeconds,
                options.database.empty() ? "SQLite" : "PostgreSQL");
    std::printf("requests %zu, %.0f per second, errors %d\n", samples.size(),
                static_cast<double>(samples.size()) / loadSeconds, errors);
    std::printf("%-22s %8s %9s %9s %9s\n", "method", "count", "p50 ms", "p99 ms", "max ms");
    // Added after the samples are grouped, as one more row next to the methods. The map is sorted
    // by name, so it is printed first.
    byMethod["all"] = all;
    for (const auto& [method, values] : byMethod) {
        std::printf("%-22s %8zu %9.2f %9.2f %9.2f\n", method.c_str(), values.size(), Percentile(values, 0.5),
                    Percentile(values, 0.99), Percentile(values, 1.0));
    }
    std::filesystem::remove_all(options.data);
    // A single failed call or failed set-up is enough for exit code 1.
    return errors == 0 && setupErrors == 0 ? 0 : 1;
}
