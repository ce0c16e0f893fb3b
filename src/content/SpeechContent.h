#pragma once

#include "core/Enumerations.h"
#include "util/EnumNames.h"

#include <string>
#include <string_view>
#include <utility>

// One line that can be put into a congress speech. Its id is its position in the speeches file, so
// reordering the file changes which line a saved speech state points at.
class SpeechContent {
public:
    enum class Answer : int { Wrong = 0, Correct = 1 };
    enum class Type : int { Problem = 0, Solution = 1 };

    SpeechContent(std::string id, IssueType issue, Answer answer, std::string content, Type type);

    const std::string& id() const { return _id; }
    IssueType issue() const { return _issue; }
    Answer answer() const { return _answer; }
    const std::string& content() const { return _content; }
    Type type() const { return _type; }

private:
    std::string _id;
    IssueType _issue;
    Answer _answer;
    std::string _content;
    Type _type;
};

namespace Utils {

template <>
struct EnumNames<SpeechContent::Answer> {
    static constexpr std::string_view typeName = "SpeechContent::Answer";
    static constexpr std::pair<SpeechContent::Answer, std::string_view> entries[] = {
        {SpeechContent::Answer::Wrong, "Wrong"}, {SpeechContent::Answer::Correct, "Correct"}};
};

template <>
struct EnumNames<SpeechContent::Type> {
    static constexpr std::string_view typeName = "SpeechContent::Type";
    static constexpr std::pair<SpeechContent::Type, std::string_view> entries[] = {
        {SpeechContent::Type::Problem, "Problem"}, {SpeechContent::Type::Solution, "Solution"}};
};

} // namespace Utils
