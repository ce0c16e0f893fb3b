/*
 * Keeps a tutorial's id and completion flag in its JSON session node, reading and writing through
 * on each call.
 */
#include "core/TutorialState.h"

#include <utility>

TutorialState::TutorialState(std::string_view id) {
    setId(id);
    setIsCompleted(false);
}

TutorialState::TutorialState(SessionJson& node) : TutorialState(SessionNode::Borrowed(node)) {}

TutorialState::TutorialState(SessionNode node) : IState(std::move(node)) {}

std::string TutorialState::id() const {
    // When the read yields no value, the id is an empty string.
    return SessionValue::ReadString(json(), "id").value_or("");
}

void TutorialState::setId(std::string_view value) {
    SessionValue::WriteString(json(), "id", value);
}

bool TutorialState::isCompleted() const {
    return SessionValue::ReadBool(json(), "isCompleted");
}

void TutorialState::setIsCompleted(bool value) {
    SessionValue::WriteBool(json(), "isCompleted", value);
}
