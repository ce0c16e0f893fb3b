/*
 * Loads the interface texts from an XML file into a table and answers lookups by key. LoadFile
 * reads the text, parses it, checks its depth and only then replaces the table, entry by entry.
 * Its failures go through Fail, which logs them and keeps the message for loadError. The newest
 * manager is reachable through the static `instance`, which the label bindings pick up when they
 * start.
 */
#include "content/LocalizationManager.h"

#include "content/XmlText.h"
#include "platform/resource/XmlDepth.h"
#include "platform/service/Log.h"

#include <pugixml.hpp>

#include <utility>

namespace Lanthorn::Localization {

// The map decides whether the key is new, and only then does the list grow, so both hold the same
// keys. On a duplicate the first text stays.
bool LocalizationManager::Language::Add(const std::string& key, std::string text) {
    if (!_strings.emplace(key, std::move(text)).second) {
        return false;
    }
    _keys.push_back(key);
    return true;
}

// The load needs `this->file`, since the parameter `file` has already been moved from. Its result
// is dropped here; a caller finds the problem in loadError.
LocalizationManager::LocalizationManager(TextReader reader, std::string file)
    : file(std::move(file)), _reader(std::move(reader)) {
    instance = this;
    LoadFile(this->file);
}

// Clears the pointer only if it is still this object: if A is built, then B, destroying A leaves
// `instance` at B.
LocalizationManager::~LocalizationManager() {
    if (instance == this) {
        instance = nullptr;
    }
}

std::optional<std::string> LocalizationManager::LoadFile(const std::string& path) {
    _loadError.reset();
    if (path.empty()) {
        return std::nullopt;
    }
    // An empty reader counts as a failed read, as calling an empty std::function would throw.
    std::optional<std::string> text = _reader ? _reader(path) : std::nullopt;
    if (!text) {
        return Fail("Localization file '" + path + "': the file cannot be read");
    }
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_buffer(text->data(), text->size(), XmlText::PARSE_OPTIONS);
    if (!result) {
        return Fail("Localization file '" + path + "', line " +
                    std::to_string(XmlText::LineAt(*text, result.offset)) +
                    ": not well-formed XML: " + result.description());
    }
    // Must come before the entries are read, because XmlText::InnerText recurses into nested
    // elements.
    if (const pugi::xml_node deep = Platform::XmlDepth::FirstTooDeep(document)) {
        return Fail("Localization file '" + path + "', line " +
                    std::to_string(XmlText::LineAt(*text, deep.offset_debug())) + ": " +
                    Platform::XmlDepth::Problem());
    }
    const pugi::xml_node table = document.child("language");
    if (!table) {
        return Fail("Localization file '" + path + "': the document has no 'language' element");
    }
    // From here on the old table is gone, so each check that should preserve it has to stand
    // above.
    _language.emplace();
    int position = 0;
    for (pugi::xml_node entry = table.first_child(); entry; entry = entry.next_sibling()) {
        // Comments are counted too: after one comment and one good entry, a faulty node is
        // reported as entry 3.
        ++position;
        if (entry.type() == pugi::node_comment) {
            continue;
        }
        // Any element name will do; only the `id` attribute is required, and it may be empty.
        const pugi::xml_attribute id = entry.attribute("id");
        if (entry.type() != pugi::node_element || !id) {
            return Fail("Localization file '" + path + "', entry " + std::to_string(position) + ", line " +
                        std::to_string(XmlText::LineAt(*text, entry.offset_debug())) + ": " +
                        std::string(XmlText::DescribeNodeKind(entry)) + " without an 'id' attribute");
        }
        const std::string key = id.value();
        if (key == "none") {
            Platform::Log::Warning("The key 'none' is a reserved keyword!");
        } else if (!_language->Add(key, XmlText::InnerText(entry))) {
            Platform::Log::Warning("The key '" + key + "' has duplicates!");
        }
    }
    return std::nullopt;
}

std::optional<std::string> LocalizationManager::Fail(std::string problem) {
    // Logs before the move, which would leave `problem` without its text.
    Platform::Log::Error("LocalizationManager: " + problem);
    _loadError = std::move(problem);
    return _loadError;
}

bool LocalizationManager::HasKey(std::string_view key) const {
    return _language && _language->strings().find(key) != _language->strings().end();
}

std::optional<std::string> LocalizationManager::GetString(std::string_view key) const {
    if (!_language) {
        return std::nullopt;
    }
    const auto found = _language->strings().find(key);
    return found == _language->strings().end() ? missingKey : found->second;
}

std::optional<std::vector<std::string>> LocalizationManager::GetKeys() const {
    if (!_language) {
        return std::nullopt;
    }
    return _language->keys();
}

int LocalizationManager::GetNumKeys() const {
    return _language ? static_cast<int>(_language->keys().size()) : 0;
}

} // namespace Lanthorn::Localization
