#pragma once

#include <string>

namespace Platform {
class Engine;
}

// The plain panel that shows a fatal start-up error on screen. It is built in code on purpose:
// it must appear even when the layout files themselves are what is broken.
class ErrorPanel {
public:
    static void Show(Platform::Engine& engine, const std::string& message);
};
