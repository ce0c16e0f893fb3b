/*
 * Prepares what the service needs to run: a data folder, a shared key, an open database with the
 * current schema, and the configuration the game reads. Prepare must come before WriteGameConfig,
 * since it may fill in config.apiKey, which is copied into the game's file, and it makes the
 * folder that the key, that file and the default SQLite database live in. Prepare reports trouble
 * through its result and `error`, while OpenDatabase throws.
 */
#include "classroom/ServiceSetup.h"

#include "classroom/Migrations.h"
#include "classroom/PostgresDatabase.h"
#include "classroom/ServiceLog.h"
#include "classroom/SqliteDatabase.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <fstream>
#include <sys/stat.h>

namespace Classroom {

namespace {

const char* const KEY_FILE = "service-key";

// Each row is a statistic's name and its type; WriteGameConfig copies them in this order into the
// "stats" list.
const char* const GAME_STATS[][2] = {
    {"War Resolved", "Enum"},
    {"War Resolved On Turn", "Count"},
    {"Focus Issue", "Enum"},
    {"Focus Supported", "Enum"},
    {"Bills Signed Correctly", "Count"},
    {"Bills Signed Incorrectly", "Count"},
    {"Bad Policy Lines Vetoed", "Count"},
    {"Laws Delegated Correctly", "Count"},
    {"Laws Delegated Incorrectly", "Count"},
    {"Correct Military Actions", "Count"},
    {"Incorrect Military Actions", "Count"},
    {"Diplomatic Missions", "Count"},
};

// Writes a neighbouring ".new" file and renames it over the target, so a reader finds either the
// old content or the complete new one. The permissions are narrowed to the owner before any text
// is written, and the inner block closes the stream before the rename.
bool WritePrivate(const std::filesystem::path& file, const std::string& text) {
    const std::filesystem::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        ::chmod(temporary.c_str(), S_IRUSR | S_IWUSR);
        out << text;
        // Flushing here makes a full disk show up as a failure while the old file is still in
        // place.
        if (!out.flush()) {
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    return !ec;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

} // namespace

Seconds ServiceSetup::LocalClock() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // timegm reads the local fields as UTC. At 12:00 UTC in a zone two hours ahead the fields say
    // 14:00, and the result is 7200 more than `now`.
    return static_cast<Seconds>(timegm(&local));
}

bool ServiceSetup::Prepare(ServiceConfig& config, std::string& error) {
    std::error_code ec;
    // Student data and the key live here: only the service's own user may look in.
    if (std::filesystem::create_directories(config.dataFolder, ec)) {
        // create_directories returns true only when it made a folder, so an existing folder keeps
        // the permissions it has.
        std::filesystem::permissions(config.dataFolder, std::filesystem::perms::owner_all, ec);
    }
    if (ec) {
        error = "cannot make the data folder " + config.dataFolder.string() + ": " + ec.message();
        return false;
    }
    // A key that is already configured wins, and the key file is then neither read nor written.
    if (config.apiKey.empty()) {
        const auto keyFile = config.dataFolder / KEY_FILE;
        if (std::ifstream in(keyFile); in) {
            // Only the first line counts, and trailing spaces or a carriage return are cut off, so
            // a key file edited by hand still matches.
            std::getline(in, config.apiKey);
            config.apiKey = Trimmed(config.apiKey);
        } else {
            config.apiKey = Secrets::Token();
            if (!WritePrivate(keyFile, config.apiKey + "\n")) {
                error = "cannot write the shared key to " + keyFile.string();
                return false;
            }
            ServiceLog::Info("made a new shared key in " + keyFile.string());
        }
        // Reached with an empty key when the file exists but its first line is blank. Starting is
        // refused, as calls would otherwise be signed with an empty key.
        if (config.apiKey.empty()) {
            error = keyFile.string() + " is empty; delete it to have a new key made";
            return false;
        }
    }
    return true;
}

std::unique_ptr<Database> ServiceSetup::OpenDatabase(const ServiceConfig& config) {
    std::unique_ptr<Database> database;
    if (config.database.rfind("postgresql://", 0) == 0 || config.database.rfind("postgres://", 0) == 0) {
        database = std::make_unique<PostgresDatabase>(config.database, config.databaseConnections);
    } else if (config.database.empty()) {
        database = std::make_unique<SqliteDatabase>(config.sqliteFile(), config.sqliteFullSync
                                                                             ? SqliteDatabase::Sync::Full
                                                                             : SqliteDatabase::Sync::Normal);
    } else {
        // Any other text is refused instead of being taken for a file name.
        throw DatabaseError(
            "--database takes a postgresql:// address; leave it out for SQLite in the data folder");
    }
    // Apply returns the schema version it found, so a line is logged only when that differs from
    // the latest.
    const int before = Migrations::Apply(*database);
    if (before != Migrations::latestVersion()) {
        ServiceLog::Info(database->description() + ": schema " + std::to_string(before) + " -> " +
                         std::to_string(Migrations::latestVersion()));
    }
    return database;
}

std::string ServiceSetup::WriteGameConfig(const ServiceConfig& config, const std::string& url) {
    // The ordered JSON type keeps the keys in the order written here; the plain one would sort
    // them.
    nlohmann::ordered_json stats = nlohmann::ordered_json::array();
    for (const auto& stat : GAME_STATS) {
        stats.push_back({{"name", stat[0]}, {"type", stat[1]}});
    }
    const nlohmann::ordered_json game{{"domain", config.domain},
                                      {"cookie", config.cookie},
                                      {"url", url},
                                      {"apiKey", config.apiKey},
                                      {"stats", stats}};
    const auto file = config.dataFolder / "WebConfig.json";
    // A failed write is only logged, and the path is returned either way.
    if (!WritePrivate(file, game.dump(2) + "\n")) {
        ServiceLog::Warning("cannot write " + file.string());
    }
    return file.string();
}

} // namespace Classroom
