#pragma once

#include "classroom/ClassroomStore.h"
#include "classroom/Database.h"
#include "classroom/ServiceConfig.h"

#include <memory>
#include <string>

namespace Classroom {

// What every command needs before it starts: the data folder, the shared key, and the database,
// opened and migrated.
class ServiceSetup {
public:
    // False, with `error` set, when the data folder, the key or the database is unusable.
    static bool Prepare(ServiceConfig& config, std::string& error);
    static std::unique_ptr<Database> OpenDatabase(const ServiceConfig& config);
    // The game's WebConfig.json for this service, written into the data folder (it holds the key,
    // so only its owner may read it). Returns its path.
    static std::string WriteGameConfig(const ServiceConfig& config, const std::string& url);
    // The local clock reading counted as if it were UTC, as the game signs.
    static Seconds LocalClock();
};

} // namespace Classroom
