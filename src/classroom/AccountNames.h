#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Classroom {

// User names are matched without regard to letter case or surrounding spaces. A student who joins
// with a class code and a nickname signs in as nickname@CODE; nothing else about them is asked.
class AccountNames {
public:
    static std::string Normal(std::string_view username);
    // Letters, digits and . _ - @, 1 to 64 characters, once made normal.
    static bool IsValid(std::string_view username);
    // 2 to 20 letters, digits, spaces, _ or -; none when the nickname does not qualify.
    static std::optional<std::string> Nickname(std::string_view nickname);
    // The user name of a joined student, from a valid nickname.
    static std::string Joined(const std::string& nickname, const std::string& classCode);
    // Class codes are typed in any case.
    static std::string ClassCode(std::string_view code);
};

} // namespace Classroom
