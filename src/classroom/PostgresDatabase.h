#pragma once

#include "classroom/Database.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace Classroom {

// A PostgreSQL database for a district: a pool of connections, each transaction on one of them.
// A connection that broke is dropped and a fresh one opened for the next transaction.
class PostgresDatabase : public Database {
public:
    PostgresDatabase(std::string url, int connections);
    ~PostgresDatabase() override;
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    Kind kind() const override { return Kind::Postgres; }
    void Transaction(const std::function<void(Sql&)>& work) override;
    std::string description() const override;

    // The address with any password replaced by "***".
    static std::string Redacted(const std::string& url);

private:
    struct Connection;

    std::unique_ptr<Connection> Open() const;
    std::unique_ptr<Connection> Take();
    void Give(std::unique_ptr<Connection> connection);

    std::string _url;
    int _capacity;
    int _open = 0;
    std::vector<std::unique_ptr<Connection>> _idle;
    std::mutex _mutex;
    std::condition_variable _returned;
};

} // namespace Classroom
