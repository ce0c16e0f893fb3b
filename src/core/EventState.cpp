/*
 * Builds and reads the JSON record of one game event and hands out event ids. The accessors go
 * straight to the node, so values set through one of them are in the document at once. The id
 * counter is shared by all instances: building a new event advances it, wrapping an existing node
 * does not, so a load has to report its ids through AdvanceIdsPast.
 */
#include "core/EventState.h"

#include <limits>
#include <utility>

// Writes a starting value for each field but otherId, whose key is absent until setOtherId is
// called.
EventState::EventState() {
    // A loaded id at the top of the range must not overflow the counter; ids start over instead.
    _lastId = _lastId < std::numeric_limits<int>::max() ? _lastId + 1 : 1;
    setId(_lastId);
    setContentId("");
    setTaskType(TaskType::Bill);
    setType(GameEventType::CongressExpirationEvent);
    setHasFired(false);
    setIsComplete(false);
    setTime(-1);
}

EventState::EventState(SessionJson& node) : EventState(SessionNode::Borrowed(node)) {}

EventState::EventState(SessionNode node) : IState(std::move(node)) {}

// Only raises the counter: at 4, a loaded 9 makes the next new event 10, while a loaded 3 changes
// nothing.
void EventState::AdvanceIdsPast(int id) {
    if (id > _lastId) {
        _lastId = id;
    }
}

int EventState::id() const {
    return SessionValue::ReadInt(json(), "id");
}

void EventState::setId(int value) {
    SessionValue::WriteInt(json(), "id", value);
}

std::string EventState::contentId() const {
    return SessionValue::ReadString(json(), "contentId").value_or("");
}

void EventState::setContentId(std::string_view value) {
    SessionValue::WriteString(json(), "contentId", value);
}

TaskType EventState::taskType() const {
    return SessionValue::ReadEnum<TaskType>(json(), "taskType");
}

void EventState::setTaskType(TaskType value) {
    SessionValue::WriteEnum(json(), "taskType", value);
}

GameEventType EventState::type() const {
    return SessionValue::ReadEnum<GameEventType>(json(), "type");
}

void EventState::setType(GameEventType value) {
    SessionValue::WriteEnum(json(), "type", value);
}

bool EventState::hasFired() const {
    return SessionValue::ReadBool(json(), "hasFired");
}

void EventState::setHasFired(bool value) {
    SessionValue::WriteBool(json(), "hasFired", value);
}

bool EventState::isComplete() const {
    return SessionValue::ReadBool(json(), "isComplete");
}

void EventState::setIsComplete(bool value) {
    SessionValue::WriteBool(json(), "isComplete", value);
}

float EventState::time() const {
    return SessionValue::ReadFloat(json(), "time");
}

void EventState::setTime(float value) {
    SessionValue::WriteFloat(json(), "time", value);
}

int EventState::otherId() const {
    return SessionValue::ReadInt(json(), "otherId");
}

void EventState::setOtherId(int value) {
    SessionValue::WriteInt(json(), "otherId", value);
}
