/*
 * Measures the reading grade of the prose in the shipped content files and the default
 * localization table, and fails for a file above MAX_GRADE. Paths come from PlayerFiles, are read
 * from the asset folder and go through Prose::Read, whose counts yield the grade.
 */
#include "ShippedAssets.h"

#include "Prose.h"
#include "content/ContentFiles.h"
#include "content/FolderReader.h"
#include "content/LocalizationManager.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <string>
#include <vector>

namespace {

// Players are 11 to 16, so every file reads at grade 7 or below.
constexpr double MAX_GRADE = 7.0;

// Takes the paths from a default ContentFiles, so a renamed file is followed automatically, but a
// newly added one must be listed here.
std::vector<std::string> PlayerFiles() {
    const ContentFiles files;
    return {files.issueFile,        files.warFile,
            files.nationsFile,      files.speechesFile,
            files.intermissionFile, files.billsFile,
            files.diplomacyFile,    files.militaryFile,
            files.helpFile,         Lanthorn::Localization::LocalizationManager::DEFAULT_FILE};
}

TEST(ShippedReadingGrade, EveryContentFileAndTheTableReadAtGradeSevenOrBelow) {
    const TextReader reader = FolderReader(FT_ASSET_DIR);
    for (const std::string& path : PlayerFiles()) {
        const std::optional<std::string> text = reader(path);
        ASSERT_TRUE(text) << path << ": the file cannot be read";
        const Prose::File file = Prose::Read(*text);
        ASSERT_TRUE(file.problem.empty()) << path << ": " << file.problem;
        // The limit is inclusive and applies to the unrounded grade: 7.04 fails, though this
        // message shows it as 7.0.
        EXPECT_LE(file.counts.Grade(), MAX_GRADE)
            << path << ": its prose reads at grade " << std::fixed << std::setprecision(1)
            << file.counts.Grade() << "; `ft-reading-level --hardest 10 assets/" << path
            << "` lists the texts to make simpler";
    }
}

} // namespace
