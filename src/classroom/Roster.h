#pragma once

#include "classroom/ClassroomStore.h"
#include "classroom/Secrets.h"

#include <string>
#include <variant>
#include <vector>

namespace Classroom {

// The people of a school: teachers, their classes and students, and students who join a class
// by its code with only a nickname. Every answer is either what was made or why it was not.
class Roster {
public:
    struct Created {
        UserRecord user;
        // The first password or resume code, shown once to whoever made the account.
        std::string secret;
    };
    using Result = std::variant<Created, std::string>;

    Roster(ClassroomStore& store, Secrets::Cost cost);

    Result AddTeacher(const std::string& username, const std::string& displayName,
                      const std::string& password);
    Result AddStudent(const std::string& classCode, const std::string& username,
                      const std::string& displayName, const std::string& password);
    Result Join(const std::string& classCode, const std::string& nickname);
    // One line per student: name, user name, first password (a fresh one when empty). A first line
    // naming those columns is skipped. Stops at the first bad line, keeping the ones before it.
    std::vector<Result> Import(const std::string& classCode, const std::string& csvText);

private:
    Result Add(const std::string& username, const std::string& displayName, const std::string& role,
               const std::string& password, std::optional<Id> classId);
    std::variant<ClassRecord, std::string> OpenClass(const std::string& classCode);

    ClassroomStore& _store;
    Secrets::Cost _cost;
};

} // namespace Classroom
