#pragma once

#include "core/Enumerations.h"
#include "core/IState.h"

#include <string>
#include <string_view>

// What has become of one task in this playthrough. A military task is a plain BaseTaskState.
class BaseTaskState : public IState {
public:
    enum class State : int { Available = 0, Ready = 1, Complete = 2, Failed = 3 };

    // A new node {"id", "type", "state"}.
    BaseTaskState(std::string_view id, TaskType type);
    // Wraps an existing node unchanged.
    explicit BaseTaskState(SessionJson& node);
    explicit BaseTaskState(SessionNode node);

    std::string id() const;
    void setId(std::string_view value);
    TaskType type() const;
    void setType(TaskType value);
    State state() const;
    void setState(State value);
};

namespace Utils {

template <>
struct EnumNames<BaseTaskState::State> {
    using State = BaseTaskState::State;
    static constexpr std::string_view typeName = "BaseTaskState::State";
    static constexpr std::pair<State, std::string_view> entries[] = {{State::Available, "Available"},
                                                                     {State::Ready, "Ready"},
                                                                     {State::Complete, "Complete"},
                                                                     {State::Failed, "Failed"}};
};

} // namespace Utils
