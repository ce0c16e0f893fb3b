#pragma once

#include <functional>
#include <optional>
#include <string>

// Reads a text resource by its path in the asset folder; none when it cannot be read. The app passes
// one over its asset folder, tests pass one over fixtures.
using TextReader = std::function<std::optional<std::string>(const std::string& path)>;
