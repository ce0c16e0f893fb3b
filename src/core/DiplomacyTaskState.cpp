/*
 * Adds one stored field, the chosen delegate, to the state of a diplomacy task; a new task starts
 * with None, while wrapping an existing node writes nothing and so keeps its stored choice.
 */
#include "core/DiplomacyTaskState.h"

#include <utility>

DiplomacyTaskState::DiplomacyTaskState(std::string_view id) : BaseTaskState(id, TaskType::Diplomacy) {
    setSelectedDelegate(SelectedDelegate::None);
}

DiplomacyTaskState::DiplomacyTaskState(SessionJson& node) : BaseTaskState(node) {}

DiplomacyTaskState::DiplomacyTaskState(SessionNode node) : BaseTaskState(std::move(node)) {}

DiplomacyTaskState::SelectedDelegate DiplomacyTaskState::selectedDelegate() const {
    return SessionValue::ReadEnum<SelectedDelegate>(json(), "selectedDelegate");
}

void DiplomacyTaskState::setSelectedDelegate(SelectedDelegate value) {
    SessionValue::WriteEnum(json(), "selectedDelegate", value);
}
