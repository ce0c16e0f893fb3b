/*
 * Checks the #include lines of a source tree against a table of which folder may use which.
 * ParseRules turns the table's text into rules, and Check walks the tree, maps each file and each
 * quoted header to a rule through FolderOf, and asks Allows whether the pair is permitted. Files
 * are read as plain lines without preprocessing, so an #include inside a disabled block counts
 * too.
 */
#include "IncludeCheck.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace IncludeCheck {

namespace {

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// The slash after the prefix keeps "core" from holding "corelib/A.h". The path must be longer than
// the folder, which also keeps the index in range.
bool Holds(const std::string& folder, const std::string& path) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// With rules for "platform" and "platform/sdl", "platform/sdl/Window.h" belongs to the second, the
// longer one. The result points into `rules` and is null when no folder matches.
const Rule* FolderOf(const std::vector<Rule>& rules, const std::string& path) {
    const Rule* best = nullptr;
    for (const Rule& rule : rules) {
        if (Holds(rule.folder, path) && (best == nullptr || rule.folder.size() > best->folder.size())) {
            best = &rule;
        }
    }
    return best;
}

// A folder may always include itself. Names must match exactly, so permission for "platform" does
// not extend to "platform/sdl" when that has a rule of its own.
bool Allows(const Rule& rule, const std::string& folder) {
    return folder == rule.folder ||
           std::any_of(rule.mayInclude.begin(), rule.mayInclude.end(),
                       [&](const std::string& allowed) { return allowed == "*" || allowed == folder; });
}

std::string Join(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text.empty() ? "nothing else" : text;
}

// The quoted or angled header of an #include line, with its kind; empty when the line is none.
std::string Header(const std::string& line, char& open) {
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') {
        return {};
    }
    // Blanks are skipped on both sides of the '#', so "  #  include" is recognized too.
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) {
        return {};
    }
    at = line.find_first_of("\"<", at + 7);
    if (at == std::string::npos) {
        return {};
    }
    open = line[at];
    const std::size_t close = line.find(open == '"' ? '"' : '>', at + 1);
    return close == std::string::npos ? std::string() : line.substr(at + 1, close - at - 1);
}

} // namespace

// `error` is written only on failure, so the caller must pass it in empty to tell failure from an
// empty table. Blank and comment lines are skipped but still counted, which keeps the reported
// number true to the file.
std::vector<Rule> ParseRules(const std::string& text, std::string& error) {
    std::vector<Rule> rules;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        line = line.substr(0, line.find('#'));
        if (Words(line).empty()) {
            continue;
        }
        const std::size_t colon = line.find(':');
        // Without a colon this takes in the whole line; the test below then rejects it.
        const std::vector<std::string> folder = Words(line.substr(0, colon));
        if (colon == std::string::npos || folder.size() != 1) {
            error = "line " + std::to_string(number) + ": expected 'folder: allowed folders…'";
            return {};
        }
        rules.push_back({folder.front(), Words(line.substr(colon + 1))});
    }
    return rules;
}

std::vector<Violation> Check(const std::filesystem::path& root, const std::vector<Rule>& rules,
                             const std::string& sdlFolder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order, so sorting keeps the report the same from run to
    // run.
    std::sort(files.begin(), files.end());

    std::vector<Violation> violations;
    for (const std::filesystem::path& file : files) {
        // Rules are written relative to the root with forward slashes, so the path is brought into
        // that form on every platform.
        const std::string path = file.lexically_relative(root).generic_string();
        const Rule* own = FolderOf(rules, path);
        if (own == nullptr) {
            violations.push_back({path, 0, "is in no folder of the layer table"});
            continue;
        }
        std::ifstream in(file);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            char open = 0;
            const std::string header = Header(line, open);
            if (header.empty()) {
                continue;
            }
            if (open == '<') {
                // Angled headers are checked only for names that begin with SDL; all others pass.
                if (header.rfind("SDL", 0) == 0 && own->folder != sdlFolder) {
                    violations.push_back(
                        {path, number, "includes <" + header + ">: only " + sdlFolder + "/ may include SDL"});
                }
                continue;
            }
            const Rule* target = FolderOf(rules, header);
            // A header under no rule folder, such as one named without its folder, is passed over
            // and not reported.
            if (target == nullptr || Allows(*own, target->folder)) {
                continue;
            }
            violations.push_back({path, number,
                                  "includes \"" + header + "\": " + own->folder + "/ may include only " +
                                      Join(own->mayInclude) + ", not " + target->folder + "/"});
        }
    }
    return violations;
}

} // namespace IncludeCheck
