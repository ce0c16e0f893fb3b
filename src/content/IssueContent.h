#pragma once

#include "core/Enumerations.h"

#include <string>

// One agenda issue; `name` is what "[issue]" becomes.
class IssueContent {
public:
    IssueContent(IssueType type, std::string name, std::string description, std::string speech);

    IssueType type() const { return _type; }
    const std::string& name() const { return _name; }
    const std::string& description() const { return _description; }
    // What the President says when the issue is confirmed.
    const std::string& speech() const { return _speech; }

private:
    IssueType _type;
    std::string _name;
    std::string _description;
    std::string _speech;
};
