#pragma once

#include <string>

// A war's announcement; its description holds one paragraph per line.
class WarContent {
public:
    WarContent(std::string id, std::string description);

    const std::string& id() const { return _id; }
    const std::string& description() const { return _description; }

private:
    std::string _id;
    std::string _description;
};
