#pragma once

#include <string_view>
#include <utility>

namespace Utils {

// The names of an enumeration's enumerators, for parsing and printing. An enumeration opts in by
// specialising this template right after its definition, in its own header:
//
//     enum class TaskType { Bill = 0, Diplomacy = 1, Military = 2 };
//
//     namespace Utils {
//     template <> struct EnumNames<TaskType> {
//         static constexpr std::string_view typeName = "TaskType";
//         static constexpr std::pair<TaskType, std::string_view> entries[] = {
//             {TaskType::Bill, "Bill"}, {TaskType::Diplomacy, "Diplomacy"}, {TaskType::Military,
//             "Military"}};
//     };
//     } // namespace Utils
//
// `entries` may be any constexpr range of (value, name) pairs; names are matched case-sensitively.
// The primary template is left undefined so that parsing an enumeration without names fails to compile.
template <typename T>
struct EnumNames;

} // namespace Utils
