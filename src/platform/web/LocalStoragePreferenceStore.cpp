/*
 * Keeps preferences as strings in the page's storage and turns the page's result codes into a bool
 * or an optional, logging each refusal. Nothing is cached here, so each call goes to the page.
 */
#include "platform/web/LocalStoragePreferenceStore.h"

#include "platform/service/Log.h"
#include "platform/web/WebBindings.h"

#include <cstdlib>

namespace Platform {

// Reads the whole value through Get, so storage that cannot be read is logged and counts as absent
// here too.
bool LocalStoragePreferenceStore::Has(const std::string& key) const {
    return Get(key).has_value();
}

std::optional<std::string> LocalStoragePreferenceStore::Get(const std::string& key) const {
    char* value = nullptr;
    const int found = ft_storage_get(key.c_str(), &value);
    // Below 0 means unreadable, 0 absent and above 0 found; the first two both end as nullopt.
    if (found < 0) {
        Log::Warning("Preferences: the browser's storage cannot be read; '" + key + "' is taken as absent.");
    }
    if (found <= 0 || value == nullptr) {
        return std::nullopt;
    }
    // The page's buffer belongs to the caller, so it is copied and then freed.
    std::string text(value);
    std::free(value);
    return text;
}

bool LocalStoragePreferenceStore::Set(const std::string& key, const std::string& value) {
    // Key and value travel as NUL-terminated strings, so neither may contain a zero byte.
    if (ft_storage_set(key.c_str(), value.c_str()) == 0) {
        Log::Error("Preferences: the browser refused to store '" + key + "' (storage full or turned off).");
        return false;
    }
    return true;
}

bool LocalStoragePreferenceStore::Delete(const std::string& key) {
    if (ft_storage_delete(key.c_str()) == 0) {
        Log::Error("Preferences: the browser refused to delete '" + key + "'.");
        return false;
    }
    return true;
}

bool LocalStoragePreferenceStore::DeleteAll() {
    if (ft_storage_clear() == 0) {
        Log::Error("Preferences: the browser's storage could not be cleared.");
        return false;
    }
    return true;
}

} // namespace Platform
