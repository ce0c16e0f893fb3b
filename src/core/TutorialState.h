#pragma once

#include "core/IState.h"

#include <string>
#include <string_view>

// Whether one tutorial message has been shown; the id is the tutorial's name.
class TutorialState : public IState {
public:
    // A new node {"id", "isCompleted"}.
    explicit TutorialState(std::string_view id = "");
    // Wraps an existing node unchanged.
    explicit TutorialState(SessionJson& node);
    explicit TutorialState(SessionNode node);

    std::string id() const;
    void setId(std::string_view value);
    bool isCompleted() const;
    void setIsCompleted(bool value);
};
