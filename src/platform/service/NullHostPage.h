#pragma once

#include "platform/service/HostPage.h"

namespace Platform {

// Desktop and headless runs have no hosting page: every call goes nowhere.
class NullHostPage final : public HostPage {
public:
    bool present() const override { return false; }
    void Call(const std::string&, const std::vector<std::string>&) override {}
};

} // namespace Platform
