#pragma once

#include <string>

// A help topic. A building's topic id is "Instructions_" followed by its DepartmentType name.
class HelpContent {
public:
    HelpContent(std::string id, std::string title, std::string content);

    const std::string& id() const { return _id; }
    const std::string& title() const { return _title; }
    const std::string& content() const { return _content; }

private:
    std::string _id;
    std::string _title;
    std::string _content;
};
