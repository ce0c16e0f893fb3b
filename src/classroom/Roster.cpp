/*
 * Creates accounts and answers with either the new record or a sentence saying why not.
 * AddTeacher, AddStudent and Join all end in Add, which checks the input, hashes the password and
 * stores the account. AddStudent and Join first look the class up through OpenClass, which turns
 * down unknown and finished ones. Import runs AddStudent over the rows of a CSV text.
 */
#include "classroom/Roster.h"

#include "classroom/AccountNames.h"
#include "classroom/Csv.h"

namespace Classroom {

namespace {

// Compared with std::string sizes, so bytes count; both ends of the password range are allowed.
constexpr std::size_t MIN_PASSWORD_LENGTH = 8;
constexpr std::size_t MAX_PASSWORD_LENGTH = 256;
constexpr std::size_t MAX_DISPLAY_NAME = 80;

// Looks at the first two columns only, so a third heading may have any wording.
bool IsHeader(const Csv::Record& record) {
    return record.size() >= 2 && AccountNames::Normal(record[0]) == "name" &&
           AccountNames::Normal(record[1]) == "username";
}

} // namespace

Roster::Roster(ClassroomStore& store, Secrets::Cost cost) : _store(store), _cost(cost) {}

Roster::Result Roster::Add(const std::string& username, const std::string& displayName,
                           const std::string& role, const std::string& password, std::optional<Id> classId) {
    const std::string account = AccountNames::Normal(username);
    if (!AccountNames::IsValid(account)) {
        return "The user name '" + username + "' may hold only letters, digits and . _ - @ (at most 64).";
    }
    if (displayName.size() > MAX_DISPLAY_NAME) {
        return "The name of '" + account + "' is longer than 80 characters.";
    }
    // An empty password asks for a generated one: three groups of four and two dashes make 14
    // characters, which pass the length check below.
    const std::string secret = password.empty() ? Secrets::ResumeCode() : password;
    if (secret.size() < MIN_PASSWORD_LENGTH || secret.size() > MAX_PASSWORD_LENGTH) {
        return "The password of '" + account + "' must have 8 to 256 characters.";
    }
    // Hashing is costly by design, so it comes after the cheap checks. A name already in use shows
    // only here, as a missing id.
    const auto id = _store.AddUser(account, displayName.empty() ? account : displayName, role,
                                   Secrets::HashPassword(secret, _cost), classId);
    if (!id) {
        return "The user name '" + account + "' is taken.";
    }
    // Only a generated secret is handed back; for a password the caller chose, the field stays
    // empty.
    return Created{*_store.UserById(*id), password.empty() ? secret : std::string()};
}

std::variant<ClassRecord, std::string> Roster::OpenClass(const std::string& classCode) {
    const auto found = _store.FindClass(AccountNames::ClassCode(classCode));
    if (!found) {
        return "There is no class with the code '" + classCode + "'.";
    }
    if (found->finishedAt) {
        return "The class '" + found->name + "' has finished.";
    }
    return *found;
}

Roster::Result Roster::AddTeacher(const std::string& username, const std::string& displayName,
                                  const std::string& password) {
    return Add(username, displayName, "teacher", password, std::nullopt);
}

Roster::Result Roster::AddStudent(const std::string& classCode, const std::string& username,
                                  const std::string& displayName, const std::string& password) {
    auto found = OpenClass(classCode);
    if (auto* error = std::get_if<std::string>(&found)) {
        return *error;
    }
    return Add(username, displayName, "student", password, std::get<ClassRecord>(found).id);
}

Roster::Result Roster::Join(const std::string& classCode, const std::string& nickname) {
    auto found = OpenClass(classCode);
    if (auto* error = std::get_if<std::string>(&found)) {
        return *error;
    }
    const auto name = AccountNames::Nickname(nickname);
    if (!name) {
        return std::string("A nickname has 2 to 20 letters, digits, spaces, _ or -.");
    }
    const ClassRecord& record = std::get<ClassRecord>(found);
    auto result = Add(AccountNames::Joined(*name, record.code), *name, "student", "", record.id);
    // The reason from Add would quote the account name built from nickname and class code, which
    // the student never typed, so it is replaced.
    if (std::holds_alternative<std::string>(result)) {
        return "The nickname '" + *name + "' is taken in this class; choose another.";
    }
    return result;
}

// A failure can only be the last entry of the result. No entries at all means that there was no
// student row to add.
std::vector<Roster::Result> Roster::Import(const std::string& classCode, const std::string& csvText) {
    std::vector<Result> results;
    std::string error;
    const auto records = Csv::Parse(csvText, error);
    if (!records) {
        results.emplace_back(error);
        return results;
    }
    for (std::size_t i = 0; i < records->size(); ++i) {
        const Csv::Record& record = (*records)[i];
        if (i == 0 && IsHeader(record)) {
            continue;
        }
        if (record.size() < 2 || record.size() > 3) {
            // Rows count from 1 with the heading included: behind a heading, the first student is
            // row 2.
            results.emplace_back("row " + std::to_string(i + 1) +
                                 ": expected name, user name, first password");
            return results;
        }
        // The class is looked up again for each row, so a wrong code shows up as a failure of the
        // first student's row. With two columns the password is empty and Add makes one.
        Result result = AddStudent(classCode, record[1], record[0], record.size() == 3 ? record[2] : "");
        if (auto* failed = std::get_if<std::string>(&result)) {
            results.emplace_back("row " + std::to_string(i + 1) + ": " + *failed);
            return results;
        }
        results.push_back(std::move(result));
    }
    return results;
}

} // namespace Classroom
