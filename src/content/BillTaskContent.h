#pragma once

#include "content/BaseTaskContent.h"
#include "core/Enumerations.h"
#include "util/EnumNames.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class BillTaskContent : public BaseTaskContent {
public:
    static constexpr TaskType TYPE = TaskType::Bill;

    // One line of a bill; the bill's task state keys its per-policy state by `id`. `why` is the
    // sentence that tells a player what makes the line good or bad, shown once the bill is judged; empty
    // when the line has none.
    class Policy {
    public:
        enum class Type : int { Good = 0, Bad = 1 };

        Policy(std::string id, std::string content, Type type, std::string why = {});

        const std::string& id() const { return _id; }
        const std::string& content() const { return _content; }
        Type type() const { return _type; }
        const std::string& why() const { return _why; }

    private:
        std::string _id;
        std::string _content;
        Type _type;
        std::string _why;
    };

    BillTaskContent(std::string id, std::string title, IssueType issue, DepartmentType department,
                    std::vector<Policy> policies);

    const std::string& title() const { return _title; }
    IssueType issue() const { return _issue; }
    DepartmentType department() const { return _department; }
    const std::vector<Policy>& policies() const { return _policies; }

private:
    std::string _title;
    IssueType _issue;
    DepartmentType _department;
    std::vector<Policy> _policies;
};

namespace Utils {

template <>
struct EnumNames<BillTaskContent::Policy::Type> {
    static constexpr std::string_view typeName = "BillTaskContent::Policy::Type";
    static constexpr std::pair<BillTaskContent::Policy::Type, std::string_view> entries[] = {
        {BillTaskContent::Policy::Type::Good, "Good"}, {BillTaskContent::Policy::Type::Bad, "Bad"}};
};

} // namespace Utils
