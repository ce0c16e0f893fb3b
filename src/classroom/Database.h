#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Classroom {

// A database the service can't use: it is unreachable, refused a statement or holds a schema
// this build does not know. The message names what failed, never a password.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Cell = std::optional<std::string>;
using Row = std::vector<Cell>;
using Rows = std::vector<Row>;
using Params = std::vector<std::string>;

// One transaction. Statements use $1, $2, … for their parameters, in order of first appearance,
// and pass every value as text; the database converts it to the column's type.
class Sql {
public:
    virtual ~Sql() = default;
    virtual Rows Query(std::string_view statement, const Params& params = {}) = 0;
    // The number of rows the statement changed.
    virtual long long Execute(std::string_view statement, const Params& params = {}) = 0;
};

// Where the service keeps everything. The same statements run on both kinds; the few words in
// which their dialects differ are spelled through Dialect.
class Database {
public:
    enum class Kind { Sqlite, Postgres };

    virtual ~Database() = default;
    virtual Kind kind() const = 0;
    // Runs `work` as one transaction: committed when it returns, rolled back when it throws.
    virtual void Transaction(const std::function<void(Sql&)>& work) = 0;
    // What the log may say about the database: its kind and where it is, without a password.
    virtual std::string description() const = 0;
};

// The column type of an id that the database assigns.
std::string_view AutoIdColumn(Database::Kind kind);

} // namespace Classroom
