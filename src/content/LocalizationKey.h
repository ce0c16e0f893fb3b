#pragma once

#include <string>
#include <utility>

namespace Lanthorn::Localization {

// One localization key, as views and settings store it. An empty value counts as no key.
struct LocalizationKey {
    LocalizationKey() = default;
    explicit LocalizationKey(std::string value) : value(std::move(value)) {}

    std::string value;
};

} // namespace Lanthorn::Localization
