#pragma once

#include "classroom/Secrets.h"
#include "classroom/StoreRecords.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace Classroom {

// How one classroom service runs. Secrets (the shared key, a database password) come from a file,
// the environment or the data folder, and are never written to the log.
struct ServiceConfig {
    std::filesystem::path dataFolder = "classroom-data";
    // Empty: the SQLite file classroom.sqlite3 in the data folder; or a postgresql:// address.
    std::string database;
    int databaseConnections = 8;
    // SQLite waits for the disk on every commit (survives a power cut, slower).
    bool sqliteFullSync = false;

    std::string host = "127.0.0.1";
    int port = 8790;
    int threads = 32;
    // Both set: HTTPS with this certificate chain and private key (PEM files).
    std::filesystem::path tlsCertificate;
    std::filesystem::path tlsKey;

    // Shared with the game, which signs every call with it.
    std::string apiKey;
    std::string domain = "firstterm.local";
    std::string cookie = "TARROWSESSID";

    // A call whose time stamp differs more than this from the service's clock is refused.
    Seconds timestampWindow = 300;
    // A session unused for this long has expired.
    Seconds sessionIdle = 8 * 3600;
    std::size_t maxBodyBytes = 1024 * 1024;
    // Failed logins before an account, or an address, must wait `loginLockout` seconds.
    int loginFailuresPerAccount = 5;
    int loginFailuresPerAddress = 30;
    Seconds loginLockout = 15 * 60;
    // Finished classes are deleted with their students' data after this many days.
    int retentionDays = 365;
    Secrets::Cost passwordCost = Secrets::Cost::Interactive;

    std::filesystem::path sqliteFile() const { return dataFolder / "classroom.sqlite3"; }
    bool usesTls() const { return !tlsCertificate.empty() && !tlsKey.empty(); }
};

} // namespace Classroom
