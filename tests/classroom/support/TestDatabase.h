#pragma once

#include "classroom/Database.h"

#include <filesystem>
#include <memory>
#include <string>

// A fresh, migrated database of either kind for one test: an SQLite file in a temporary folder,
// or a new database on the throw-away PostgreSQL server that CTest starts for this suite.
class TestDatabase {
public:
    enum class Kind { Sqlite, Postgres };

    explicit TestDatabase(Kind kind);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    Classroom::Database& database() { return *_database; }
    // What the service's --database takes: empty for SQLite in `folder`.
    const std::string& url() const { return _url; }
    const std::filesystem::path& folder() const { return _folder; }
    // Opens another connection to the same database, as a restarted service would.
    std::unique_ptr<Classroom::Database> Reopen() const;
    // The number of rows a query returns, read straight from the database.
    long long Count(const std::string& query, const Classroom::Params& params = {});

    static std::string Name(Kind kind) { return kind == Kind::Sqlite ? "SQLite" : "PostgreSQL"; }

private:
    Kind _kind;
    std::filesystem::path _folder;
    std::string _url;
    std::string _name;
    std::unique_ptr<Classroom::Database> _database;
};
