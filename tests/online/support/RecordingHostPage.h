#pragma once

#include "platform/service/HostPage.h"

#include <string>
#include <utility>
#include <vector>

// A hosting page that keeps every call the game makes to it.
class RecordingHostPage final : public Platform::HostPage {
public:
    bool present() const override { return true; }
    void Call(const std::string& function, const std::vector<std::string>& arguments) override {
        calls.emplace_back(function, arguments);
    }

    std::vector<std::pair<std::string, std::vector<std::string>>> calls;
};
