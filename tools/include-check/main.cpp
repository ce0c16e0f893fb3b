// Holds every #include under a source tree to its layer table: ft-include-check SRC_DIR RULES_FILE.
#include "IncludeCheck.h"

#include <cstdio>
#include <fstream>
#include <sstream>

// The exit status tells a build script the outcome: 0 for no violations, 1 for at least one, 2 for
// wrong arguments or rules that cannot be read or parsed.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ft-include-check SRC_DIR RULES_FILE\n");
        return 2;
    }
    std::ifstream in(argv[2]);
    if (!in) {
        std::fprintf(stderr, "include-check: cannot read %s\n", argv[2]);
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto rules = IncludeCheck::ParseRules(text.str(), error);
    // This must come before the check: a failed parse returns no rules, and every source file
    // would then be reported as belonging to no folder.
    if (!error.empty()) {
        std::fprintf(stderr, "include-check: %s: %s\n", argv[2], error.c_str());
        return 2;
    }
    const auto violations = IncludeCheck::Check(argv[1], rules, "platform/sdl");
    for (const auto& violation : violations) {
        std::printf("%s:%d: %s\n", violation.file.c_str(), violation.line, violation.message.c_str());
    }
    std::printf("include-check: %zu violation%s\n", violations.size(), violations.size() == 1 ? "" : "s");
    return violations.empty() ? 0 : 1;
}
