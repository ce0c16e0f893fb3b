/*
 * Runs each unit of work in a PostgreSQL transaction on a connection borrowed from a pool guarded
 * by one mutex. Transaction takes a connection, hands the caller an Sql wrapped around the open
 * transaction, commits, and gives the connection back, also when the work throws. The open count
 * covers idle and borrowed connections alike and never passes the capacity; a thread that finds
 * none free waits until one comes back.
 */
#include "classroom/PostgresDatabase.h"

#include <pqxx/pqxx>

#include <regex>

namespace Classroom {

struct PostgresDatabase::Connection {
    explicit Connection(const std::string& url) : link(url) {}
    pqxx::connection link;
};

namespace {

class Statements : public Sql {
public:
    explicit Statements(pqxx::work& work) : _work(work) {}

    Rows Query(std::string_view statement, const Params& params) override {
        const pqxx::result result = Run(statement, params);
        Rows rows;
        rows.reserve(result.size());
        for (const auto& row : result) {
            Row cells;
            cells.reserve(row.size());
            for (const auto& field : row) {
                if (field.is_null()) {
                    // A default cell stands for NULL and keeps it apart from an empty text.
                    cells.emplace_back();
                } else {
                    cells.emplace_back(std::string(field.c_str(), field.size()));
                }
            }
            rows.push_back(std::move(cells));
        }
        return rows;
    }

    long long Execute(std::string_view statement, const Params& params) override {
        return static_cast<long long>(Run(statement, params).affected_rows());
    }

private:
    pqxx::result Run(std::string_view statement, const Params& params) {
        return _work.exec_params(std::string(statement), pqxx::prepare::make_dynamic_params(params));
    }

    pqxx::work& _work;
};

} // namespace

PostgresDatabase::PostgresDatabase(std::string url, int connections)
    : _url(std::move(url)), _capacity(connections < 1 ? 1 : connections) {
    // Opening one connection here makes an unusable address fail at construction rather than at
    // the first transaction.
    Give(Take());
}

PostgresDatabase::~PostgresDatabase() = default;

std::string PostgresDatabase::Redacted(const std::string& url) {
    // A user part "ann:pw@" becomes "ann:***@", and a query part "?password=pw" becomes
    // "?password=***".
    static const std::regex userinfo(R"(^(postgres(?:ql)?://[^:/@?]*:)[^@/?]*@)");
    static const std::regex parameter(R"(([?&]password=)[^&]*)");
    return std::regex_replace(std::regex_replace(url, userinfo, "$1***@"), parameter, "$1***");
}

std::string PostgresDatabase::description() const {
    return "PostgreSQL " + Redacted(_url);
}

std::unique_ptr<PostgresDatabase::Connection> PostgresDatabase::Open() const {
    try {
        return std::make_unique<Connection>(_url);
    } catch (const std::exception& error) {
        throw DatabaseError("cannot connect to " + description() + ": " + error.what());
    }
}

std::unique_ptr<PostgresDatabase::Connection> PostgresDatabase::Take() {
    std::unique_lock lock(_mutex);
    _returned.wait(lock, [this] { return !_idle.empty() || _open < _capacity; });
    if (!_idle.empty()) {
        auto connection = std::move(_idle.back());
        _idle.pop_back();
        return connection;
    }
    // The place is counted before the lock is let go, so that other threads cannot open past the
    // capacity while this one connects; the slow connecting itself does not hold up the pool. A
    // failure gives the place back and wakes a waiter.
    ++_open;
    lock.unlock();
    try {
        return Open();
    } catch (...) {
        lock.lock();
        --_open;
        _returned.notify_one();
        throw;
    }
}

void PostgresDatabase::Give(std::unique_ptr<PostgresDatabase::Connection> connection) {
    std::lock_guard lock(_mutex);
    if (connection && connection->link.is_open()) {
        _idle.push_back(std::move(connection));
    } else {
        --_open;
    }
    _returned.notify_one();
}

// The work must not start another Transaction on this database: with every connection borrowed, it
// would wait for its own to come back.
void PostgresDatabase::Transaction(const std::function<void(Sql&)>& work) {
    auto connection = Take();
    try {
        pqxx::work transaction(connection->link);
        Statements statements(transaction);
        work(statements);
        transaction.commit();
    } catch (const pqxx::broken_connection& error) {
        connection.reset();
        Give(nullptr);
        throw DatabaseError("lost the connection to " + description() + ": " + error.what());
    } catch (const pqxx::failure& error) {
        Give(std::move(connection));
        throw DatabaseError(std::string("PostgreSQL: ") + error.what());
    } catch (...) {
        Give(std::move(connection));
        throw;
    }
    Give(std::move(connection));
}

} // namespace Classroom
