#pragma once

#include <optional>
#include <string>

namespace Platform {

// A persistent key-value store of strings: remembered logins and local saves live here.
// Writes report false (and log why) when they could not be stored.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual bool Has(const std::string& key) const = 0;
    // The value under key, or none when the key is absent.
    virtual std::optional<std::string> Get(const std::string& key) const = 0;
    virtual bool Set(const std::string& key, const std::string& value) = 0;
    virtual bool Delete(const std::string& key) = 0;
    virtual bool DeleteAll() = 0;
    // Every write that returned before this call survives a power loss once it returns true.
    virtual bool Flush() = 0;
};

} // namespace Platform
