#pragma once

#include "platform/service/PreferenceStore.h"

namespace Platform {

// Preferences and saves in the page's localStorage, which keeps them across reloads, closed tabs and
// offline starts. A write the browser refuses (storage full, or turned off by policy) is logged and false.
class LocalStoragePreferenceStore final : public PreferenceStore {
public:
    bool Has(const std::string& key) const override;
    std::optional<std::string> Get(const std::string& key) const override;
    bool Set(const std::string& key, const std::string& value) override;
    bool Delete(const std::string& key) override;
    bool DeleteAll() override;
    // localStorage writes are durable when they return.
    bool Flush() override { return true; }
};

} // namespace Platform
