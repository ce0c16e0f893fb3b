#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

// Makes `root` an asset folder that shows the built assets, with the files named in `replaced`
// (paths in the asset folder) holding the given bytes instead. It holds links, not copies: only the
// folders on the way to a replaced file are made.
inline std::string ReplacedAssets(const std::filesystem::path& root,
                                  const std::map<std::string, std::string>& replaced) {
    namespace fs = std::filesystem;
    fs::remove_all(root);
    fs::create_directories(root);
    const auto mirror = [&replaced](const auto& self, const fs::path& from, const fs::path& to,
                                    const fs::path& relative) -> void {
        for (const auto& entry : fs::directory_iterator(from)) {
            const fs::path name = relative / entry.path().filename();
            const std::string key = name.generic_string();
            bool holdsReplaced = false;
            for (const auto& [path, bytes] : replaced) {
                holdsReplaced = holdsReplaced || path == key || path.rfind(key + "/", 0) == 0;
            }
            if (!holdsReplaced) {
                fs::create_symlink(entry.path(), to / entry.path().filename());
            } else if (entry.is_directory()) {
                fs::create_directory(to / entry.path().filename());
                self(self, entry.path(), to / entry.path().filename(), name);
            }
        }
    };
    mirror(mirror, FT_ASSET_DIR, root, "");
    for (const auto& [path, bytes] : replaced) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path, std::ios::binary) << bytes;
    }
    return root.string();
}
