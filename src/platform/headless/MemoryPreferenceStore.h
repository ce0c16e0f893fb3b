#pragma once

#include "platform/service/PreferenceStore.h"

#include <map>

namespace Platform {

// A store that lives as long as the object: for tests and runs that must leave nothing behind.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    bool Has(const std::string& key) const override;
    std::optional<std::string> Get(const std::string& key) const override;
    bool Set(const std::string& key, const std::string& value) override;
    bool Delete(const std::string& key) override;
    bool DeleteAll() override;
    bool Flush() override;

    // How often Flush was called; tests check that a caller flushed after writing.
    int flushCount() const { return _flushCount; }

private:
    std::map<std::string, std::string> _values;
    int _flushCount = 0;
};

} // namespace Platform
