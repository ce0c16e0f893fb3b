#pragma once

#include <filesystem>
#include <string>

// Makes `root` an asset folder that shows the shipped assets, with the views in `fixtureViews`
// standing in for shipped views of the same name. It holds links, not copies.
inline std::string OverlaidAssets(const std::filesystem::path& root,
                                  const std::filesystem::path& fixtureViews) {
    namespace fs = std::filesystem;
    fs::remove_all(root);
    fs::create_directories(root / "Views");
    for (const auto& entry : fs::directory_iterator(FT_ASSET_DIR)) {
        if (entry.path().filename() != "Views") {
            fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        }
    }
    for (const fs::path& folder : {fixtureViews, fs::path(FT_ASSET_DIR) / "Views"}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            const fs::path link = root / "Views" / entry.path().filename();
            if (!fs::exists(link)) {
                fs::create_symlink(entry.path(), link);
            }
        }
    }
    return root.string();
}
