/*
 * Builds the exception's text from the type and the rejected name: "Mid" for DeviceType gives
 * "'Mid' is not a DeviceType name".
 */
#include "util/EnumParseError.h"

#include <string>

namespace Utils {

namespace {

std::string EnumParseMessage(std::string_view typeName, std::string_view name) {
    std::string message = "'";
    message.append(name).append("' is not a ").append(typeName).append(" name");
    return message;
}

} // namespace

EnumParseError::EnumParseError(std::string_view typeName, std::string_view name)
    : std::invalid_argument(EnumParseMessage(typeName, name)) {}

} // namespace Utils
