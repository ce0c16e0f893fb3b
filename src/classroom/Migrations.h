#pragma once

#include "classroom/Database.h"

namespace Classroom {

// Brings a database's schema up to this build's version, one numbered step at a time, each in
// its own transaction; a new database is created from nothing the same way. A database from a
// newer build is refused rather than written to.
class Migrations {
public:
    static int latestVersion();
    // The version the database had before.
    static int Apply(Database& database);
    static int CurrentVersion(Database& database);
};

} // namespace Classroom
