/*
 * Typed accessors over one JSON session node: getters read the stored field on each call and
 * setters write it straight back, so the class keeps no second copy that could drift.
 */
#include "core/SpeechState.h"

#include <utility>

SpeechState::SpeechState(std::string_view id, IssueType issue) {
    setId(id);
    setIsCompleted(false);
    setIssue(issue);
}

SpeechState::SpeechState(SessionJson& node) : SpeechState(SessionNode::Borrowed(node)) {}

SpeechState::SpeechState(SessionNode node) : IState(std::move(node)) {}

std::string SpeechState::id() const {
    // When the read yields no value, the id is an empty string.
    return SessionValue::ReadString(json(), "id").value_or("");
}

void SpeechState::setId(std::string_view value) {
    SessionValue::WriteString(json(), "id", value);
}

bool SpeechState::isCompleted() const {
    return SessionValue::ReadBool(json(), "isCompleted");
}

void SpeechState::setIsCompleted(bool value) {
    SessionValue::WriteBool(json(), "isCompleted", value);
}

IssueType SpeechState::issue() const {
    return SessionValue::ReadEnum<IssueType>(json(), "issue");
}

void SpeechState::setIssue(IssueType value) {
    SessionValue::WriteEnum(json(), "issue", value);
}
