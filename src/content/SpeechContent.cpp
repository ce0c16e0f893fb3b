/*
 * Fills one speech line, moving its texts and copying its enums.
 */
#include "content/SpeechContent.h"

SpeechContent::SpeechContent(std::string id, IssueType issue, Answer answer, std::string content, Type type)
    : _id(std::move(id)), _issue(issue), _answer(answer), _content(std::move(content)), _type(type) {}
