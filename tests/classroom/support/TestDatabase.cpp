/*
 * Gives each test a database of its own and clears it away afterwards. The constructor makes a
 * temporary folder, for PostgreSQL also creates a new database through the server's own address,
 * then opens a connection with Reopen and applies the migrations. The process id and a counter in
 * each name keep parallel test processes, and several databases within one process, apart. The
 * destructor closes the connection first, then drops the PostgreSQL database and deletes the
 * folder.
 */
#include "support/TestDatabase.h"

#include "classroom/Migrations.h"
#include "classroom/PostgresDatabase.h"
#include "classroom/SqliteDatabase.h"

#include <pqxx/pqxx>

#include <atomic>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace {

std::filesystem::path FreshFolder() {
    static std::atomic<int> counter{0};
    auto folder = std::filesystem::temp_directory_path() /
                  ("ft-classroom-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are used again over time, so a folder left by an earlier run can have this same
    // name; its old database must not reach the new test.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::string ServerUrl() {
    std::ifstream state(FT_POSTGRES_STATE);
    std::string url;
    if (!state || !std::getline(state, url) || url.empty()) {
        throw std::runtime_error("the test PostgreSQL server is not running: no address in " +
                                 std::string(FT_POSTGRES_STATE) + " (CTest starts it as a fixture)");
    }
    return url;
}

std::string WithDatabase(const std::string& url, const std::string& name) {
    // The address has to name the postgres database and have a query part: with the name
    // ft_test_7_0, "host/postgres?a=b" becomes "host/ft_test_7_0?a=b".
    const std::string from = "/postgres?";
    const std::size_t at = url.find(from);
    return url.substr(0, at) + "/" + name + "?" + url.substr(at + from.size());
}

} // namespace

TestDatabase::TestDatabase(Kind kind) : _kind(kind), _folder(FreshFolder()) {
    if (kind == Kind::Postgres) {
        static std::atomic<int> counter{0};
        _name = "ft_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
        // Databases made at the same moment from one template can refuse each other: try again.
        for (int attempt = 0;; ++attempt) {
            try {
                pqxx::connection admin(ServerUrl());
                pqxx::nontransaction(admin).exec("CREATE DATABASE " + _name);
                break;
            } catch (const pqxx::sql_error&) {
                if (attempt == 20) {
                    throw;
                }
                // The wait grows from 50 ms to 1000 ms, so the 21st refusal is the one that
                // reaches the test.
                std::this_thread::sleep_for(std::chrono::milliseconds(50 * (attempt + 1)));
            }
        }
        _url = WithDatabase(ServerUrl(), _name);
    }
    _database = Reopen();
    Classroom::Migrations::Apply(*_database);
}

TestDatabase::~TestDatabase() {
    _database.reset();
    if (_kind == Kind::Postgres) {
        // An exception must not leave a destructor, so a failed drop is swallowed.
        try {
            pqxx::connection admin(ServerUrl());
            pqxx::nontransaction(admin).exec("DROP DATABASE IF EXISTS " + _name + " WITH (FORCE)");
        } catch (const std::exception&) {
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
}

std::unique_ptr<Classroom::Database> TestDatabase::Reopen() const {
    if (_kind == Kind::Postgres) {
        return std::make_unique<Classroom::PostgresDatabase>(_url, 4);
    }
    return std::make_unique<Classroom::SqliteDatabase>(_folder / "classroom.sqlite3");
}

long long TestDatabase::Count(const std::string& query, const Classroom::Params& params) {
    long long count = 0;
    _database->Transaction(
        [&](Classroom::Sql& sql) { count = static_cast<long long>(sql.Query(query, params).size()); });
    return count;
}
