#pragma once

#include "core/Enumerations.h"
#include "core/IState.h"

#include <string>
#include <string_view>

// Whether one congress speech line has been offered in this playthrough.
class SpeechState : public IState {
public:
    // A new node {"id", "isCompleted", "issue"}.
    explicit SpeechState(std::string_view id = "", IssueType issue = IssueType::Deficit);
    // Wraps an existing node unchanged.
    explicit SpeechState(SessionJson& node);
    explicit SpeechState(SessionNode node);

    std::string id() const;
    void setId(std::string_view value);
    bool isCompleted() const;
    void setIsCompleted(bool value);
    IssueType issue() const;
    void setIssue(IssueType value);
};
