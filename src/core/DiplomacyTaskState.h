#pragma once

#include "core/BaseTaskState.h"

#include <string_view>

class DiplomacyTaskState : public BaseTaskState {
public:
    enum class SelectedDelegate : int { None = 0, President = 1, SecretaryOfState = 2 };

    // A new node {"id", "type", "state", "selectedDelegate"}.
    explicit DiplomacyTaskState(std::string_view id = "");
    // Wraps an existing node unchanged.
    explicit DiplomacyTaskState(SessionJson& node);
    explicit DiplomacyTaskState(SessionNode node);

    // Who handles the request: the President travels, or the Secretary of State is sent.
    SelectedDelegate selectedDelegate() const;
    void setSelectedDelegate(SelectedDelegate value);
};

namespace Utils {

template <>
struct EnumNames<DiplomacyTaskState::SelectedDelegate> {
    using Delegate = DiplomacyTaskState::SelectedDelegate;
    static constexpr std::string_view typeName = "DiplomacyTaskState::SelectedDelegate";
    static constexpr std::pair<Delegate, std::string_view> entries[] = {
        {Delegate::None, "None"},
        {Delegate::President, "President"},
        {Delegate::SecretaryOfState, "SecretaryOfState"}};
};

} // namespace Utils
