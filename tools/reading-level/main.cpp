// ft-reading-level: the Flesch-Kincaid grade of the prose in content files, for the writers who keep
// them easy to read. Offline and self-contained.
//
//   ft-reading-level [--max GRADE] [--hardest N] FILE...
//
// Prints each file's grade. --hardest lists the N hardest texts of each file with their lines;
// --max makes the exit status 1 when a file's grade is above GRADE. A file that cannot be read or
// parsed gives status 2.
#include "Prose.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Options {
    // Negative means no limit. ParseOptions refuses negative numbers, so a given limit can't be
    // mistaken for this.
    double max = -1.0;
    int hardest = 0;
    std::vector<std::string> files;
};

bool ParseNumber(std::string_view text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up, so "8x" is refused instead of being read as 8.
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // An option that is the last argument has no value to take; it falls through to the check
        // below and is refused as unknown.
        if ((argument == "--max" || argument == "--hardest") && i + 1 < argc) {
            double value = 0.0;
            if (!ParseNumber(argv[++i], value) || value < 0.0) {
                // The index has already moved on to the value, so the option's name is one place
                // back.
                std::fprintf(stderr, "ft-reading-level: %s needs a number, not '%s'\n", argv[i - 1], argv[i]);
                return false;
            }
            if (argument == "--max") {
                options.max = value;
            } else {
                // Drops any fraction: 2.9 lists 2 texts.
                options.hardest = static_cast<int>(value);
            }
        } else if (argument.rfind("--", 0) == 0) {
            std::fprintf(stderr, "ft-reading-level: unknown option '%s'\n", argv[i]);
            return false;
        } else {
            options.files.emplace_back(argument);
        }
    }
    if (options.files.empty()) {
        std::fprintf(stderr, "usage: ft-reading-level [--max GRADE] [--hardest N] FILE...\n");
        return false;
    }
    return true;
}

void PrintHardest(const std::string& path, const Prose::File& file, int count) {
    // Sorting pointers leaves the texts where they are; they point into the caller's file, which
    // outlives this call.
    std::vector<const Prose::Text*> texts;
    for (const Prose::Text& text : file.texts) {
        texts.push_back(&text);
    }
    const auto grade = [](const Prose::Text* text) { return ReadingLevel::Measure(text->text).Grade(); };
    // Stable, so texts of equal grade stay in the order of the file. The grade is measured afresh
    // at each comparison.
    std::stable_sort(texts.begin(), texts.end(),
                     [&](const Prose::Text* a, const Prose::Text* b) { return grade(a) > grade(b); });
    // The default count of 0 empties the list, so nothing is printed unless --hardest is given. A
    // count above the number of texts keeps them all.
    texts.resize(std::min(texts.size(), static_cast<std::size_t>(count)));
    for (const Prose::Text* text : texts) {
        std::printf("  %s:%d: %.1f: %s\n", path.c_str(), text->line, grade(text), text->text.c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        return 2;
    }
    // The worst result over the files: 2 for a failure outranks 1 for a grade above the limit. A
    // failure does not stop the files after it from being graded.
    int status = 0;
    for (const std::string& path : options.files) {
        // Binary mode hands the bytes to the parser without line-end translation.
        std::ifstream stream(path, std::ios::binary);
        if (!stream) {
            std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
            status = 2;
            continue;
        }
        std::ostringstream text;
        text << stream.rdbuf();
        const Prose::File file = Prose::Read(text.str());
        if (!file.problem.empty()) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), file.problem.c_str());
            status = 2;
            continue;
        }
        const double grade = file.counts.Grade();
        // Zero is a real limit, hence >= 0 and not > 0.
        const bool tooHard = options.max >= 0.0 && grade > options.max;
        std::printf("%s: grade %.1f over %zu texts (%d words)%s\n", path.c_str(), grade, file.texts.size(),
                    file.counts.words, tooHard ? ", above the limit" : "");
        PrintHardest(path, file, options.hardest);
        // Only a clean status is raised to 1; an earlier 2 must survive.
        if (tooHard && status == 0) {
            status = 1;
        }
    }
    return status;
}
