#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace IncludeCheck {

// A folder of the source tree and the folders its files may include; "*" allows everything.
struct Rule {
    std::string folder;
    std::vector<std::string> mayInclude;
};

struct Violation {
    std::string file; // relative to the checked root
    int line = 0;
    std::string message;
};

// Reads the rules from their text form: one folder a line, then ':' and the folders it may include,
// separated by spaces; '#' starts a comment. `error` names the line of a malformed rule.
std::vector<Rule> ParseRules(const std::string& text, std::string& error);

// Every quoted #include under `root` that reaches a folder its own folder may not include, every
// file in no folder of the rules, and every SDL header outside `sdlFolder`. A file's folder is
// the longest rule folder that holds it; so is an included header's.
std::vector<Violation> Check(const std::filesystem::path& root, const std::vector<Rule>& rules,
                             const std::string& sdlFolder);

} // namespace IncludeCheck
