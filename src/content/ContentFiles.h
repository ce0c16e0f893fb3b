#pragma once

#include <string>

// Where the nine content files live, as paths in the asset folder.
struct ContentFiles {
    std::string warFile = "content/wars.xml";
    std::string billsFile = "content/bills.xml";
    std::string diplomacyFile = "content/diplomacy.xml";
    std::string militaryFile = "content/military.xml";
    std::string issueFile = "content/issues.xml";
    std::string nationsFile = "content/nations.xml";
    std::string speechesFile = "content/speeches.xml";
    std::string intermissionFile = "content/skits.xml";
    std::string helpFile = "content/help.xml";
};
