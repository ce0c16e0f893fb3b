#pragma once

#include "content/LocalizationKey.h"
#include "content/TextReader.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Lanthorn::Localization {

// The string table of every fixed interface text, looked up by case-sensitive key.
class LocalizationManager {
public:
    class Language {
    public:
        std::string name;
        std::string code;

        const std::map<std::string, std::string, std::less<>>& strings() const { return _strings; }
        // In the order in which they were added.
        const std::vector<std::string>& keys() const { return _keys; }
        // False (and nothing changes) when the key is already present.
        bool Add(const std::string& key, std::string text);

    private:
        std::map<std::string, std::string, std::less<>> _strings;
        std::vector<std::string> _keys;
    };

    static constexpr const char* DEFAULT_FILE = "localization/en.xml";

    static inline LocalizationManager* instance = nullptr;

    // Becomes `instance` and loads `file` at once, so the table is ready before any view starts.
    explicit LocalizationManager(TextReader reader, std::string file = DEFAULT_FILE);
    ~LocalizationManager();
    LocalizationManager(const LocalizationManager&) = delete;
    LocalizationManager& operator=(const LocalizationManager&) = delete;

    std::string file;
    std::string missingKey = "Missing localization key!";

    // Replaces the table with the entries of `path`; an empty path does nothing. A file that does not
    // parse leaves the table as it was; a bad entry stops the load, keeping the entries before it.
    // The problem, also logged, if there was one.
    std::optional<std::string> LoadFile(const std::string& path);
    // The problem of the latest load, if it had one.
    const std::optional<std::string>& loadError() const { return _loadError; }

    bool isInitialized() const { return _language.has_value(); }
    bool HasKey(std::string_view key) const;
    bool HasKey(const LocalizationKey& key) const { return HasKey(key.value); }
    // None without a table; `missingKey` for a key the table lacks.
    std::optional<std::string> GetString(std::string_view key) const;
    std::optional<std::string> GetString(const LocalizationKey& key) const { return GetString(key.value); }
    std::optional<std::vector<std::string>> GetKeys() const;
    int GetNumKeys() const;

private:
    std::optional<std::string> Fail(std::string problem);

    TextReader _reader;
    std::optional<Language> _language;
    std::optional<std::string> _loadError;
};

} // namespace Lanthorn::Localization
