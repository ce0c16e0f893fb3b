#pragma once

#include "platform/service/HostPage.h"

namespace Platform {

// The page hosting the web build, through the bridge module (web/host-bridge.mjs): calls go out by
// function name with text arguments, and the page's answers come back through Invoke.
class WebHostPage final : public HostPage {
public:
    WebHostPage();
    ~WebHostPage() override;

    static WebHostPage* current();

    bool present() const override;
    void Call(const std::string& function, const std::vector<std::string>& arguments) override;
};

} // namespace Platform
