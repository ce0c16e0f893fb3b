/*
 * Reads and writes a task's progress directly in its JSON node; the class has no fields of its
 * own, so a setter's change is at once what the getters see.
 */
#include "core/BaseTaskState.h"

#include <utility>

BaseTaskState::BaseTaskState(std::string_view id, TaskType type) {
    setId(id);
    setType(type);
    setState(State::Available);
}

// Delegates to the SessionNode constructor, which sets nothing, so the existing values survive.
BaseTaskState::BaseTaskState(SessionJson& node) : BaseTaskState(SessionNode::Borrowed(node)) {}

BaseTaskState::BaseTaskState(SessionNode node) : IState(std::move(node)) {}

std::string BaseTaskState::id() const {
    // An id that cannot be read comes back as an empty string.
    return SessionValue::ReadString(json(), "id").value_or("");
}

void BaseTaskState::setId(std::string_view value) {
    SessionValue::WriteString(json(), "id", value);
}

TaskType BaseTaskState::type() const {
    return SessionValue::ReadEnum<TaskType>(json(), "type");
}

void BaseTaskState::setType(TaskType value) {
    SessionValue::WriteEnum(json(), "type", value);
}

BaseTaskState::State BaseTaskState::state() const {
    return SessionValue::ReadEnum<State>(json(), "state");
}

void BaseTaskState::setState(State value) {
    SessionValue::WriteEnum(json(), "state", value);
}
