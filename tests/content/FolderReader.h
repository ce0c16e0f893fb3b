#pragma once

#include "content/TextReader.h"

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

// A text reader over a folder laid out like the asset folder; `overrides` replace single files by text.
inline TextReader FolderReader(std::string folder, std::map<std::string, std::string> overrides = {}) {
    return [folder = std::move(folder),
            overrides = std::move(overrides)](const std::string& path) -> std::optional<std::string> {
        if (const auto found = overrides.find(path); found != overrides.end()) {
            return found->second;
        }
        std::ifstream stream(folder + "/" + path, std::ios::binary);
        if (!stream) {
            return std::nullopt;
        }
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    };
}
