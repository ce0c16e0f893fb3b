/*
 * Keeps preferences in a map, so a write is visible to the next read at once and Flush only counts
 * its calls. Changes report success in every case.
 */
#include "platform/headless/MemoryPreferenceStore.h"

namespace Platform {

bool MemoryPreferenceStore::Has(const std::string& key) const {
    return _values.count(key) != 0;
}

std::optional<std::string> MemoryPreferenceStore::Get(const std::string& key) const {
    const auto it = _values.find(key);
    if (it == _values.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool MemoryPreferenceStore::Set(const std::string& key, const std::string& value) {
    _values[key] = value;
    return true;
}

bool MemoryPreferenceStore::Delete(const std::string& key) {
    // Erasing an absent key does nothing and still counts as success.
    _values.erase(key);
    return true;
}

bool MemoryPreferenceStore::DeleteAll() {
    _values.clear();
    return true;
}

bool MemoryPreferenceStore::Flush() {
    ++_flushCount;
    return true;
}

} // namespace Platform
