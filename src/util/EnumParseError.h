#pragma once

#include <stdexcept>
#include <string_view>

namespace Utils {

// Thrown by Util::ParseEnum for a name that is not an enumerator. Callers reading authored or saved data
// use Util::TryParseEnum instead and report the bad name themselves.
class EnumParseError : public std::invalid_argument {
public:
    EnumParseError(std::string_view typeName, std::string_view name);
};

} // namespace Utils
