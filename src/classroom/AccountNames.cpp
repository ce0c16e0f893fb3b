/*
 * Brings typed names and class codes into one form, so that different spellings of the same name
 * compare equal. Normal gives the form that IsValid expects, and Joined builds a student's user
 * name from a nickname that Nickname has accepted.
 */
#include "classroom/AccountNames.h"

#include <algorithm>
#include <cctype>

namespace Classroom {

namespace {

// Returns a view into the caller's text, which must outlive it.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

std::string Mapped(std::string_view text, int (*map)(int)) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [map](unsigned char c) { return static_cast<char>(map(c)); });
    return out;
}

} // namespace

std::string AccountNames::Normal(std::string_view username) {
    return Mapped(Trimmed(username), [](int c) { return std::tolower(c); });
}

// Does not normalize by itself: a capital or an outer space makes the name invalid.
bool AccountNames::IsValid(std::string_view username) {
    return !username.empty() && username.size() <= 64 &&
           std::all_of(username.begin(), username.end(), [](unsigned char c) {
               return std::islower(c) || std::isdigit(c) || c == '.' || c == '_' || c == '-' || c == '@';
           });
}

std::optional<std::string> AccountNames::Nickname(std::string_view nickname) {
    const std::string_view trimmed = Trimmed(nickname);
    const bool allowed = std::all_of(trimmed.begin(), trimmed.end(), [](unsigned char c) {
        return std::isalnum(c) || c == ' ' || c == '_' || c == '-';
    });
    // The length counts after trimming, so a blank nickname fails here although it passes the
    // character test. Letter case is kept.
    if (!allowed || trimmed.size() < 2 || trimmed.size() > 20) {
        return std::nullopt;
    }
    return std::string(trimmed);
}

// "Ann Lee" with "AB12" gives "ann-lee@ab12". Spaces become hyphens because IsValid refuses them,
// and the code ends up in lower case, unlike the result of ClassCode.
std::string AccountNames::Joined(const std::string& nickname, const std::string& classCode) {
    std::string name = Normal(nickname);
    std::replace(name.begin(), name.end(), ' ', '-');
    return name + "@" + Normal(classCode);
}

std::string AccountNames::ClassCode(std::string_view code) {
    return Mapped(Trimmed(code), [](int c) { return std::toupper(c); });
}

} // namespace Classroom
