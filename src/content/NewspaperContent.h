#pragma once

#include <string>

// The front page shown after a diplomacy or military request succeeds or fails.
class NewspaperContent {
public:
    NewspaperContent(std::string headline, std::string subheader);

    const std::string& headline() const { return _headline; }
    const std::string& subheader() const { return _subheader; }

private:
    std::string _headline;
    std::string _subheader;
};
