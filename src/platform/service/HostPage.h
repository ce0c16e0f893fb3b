#pragma once

#include "platform/event/Subscription.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The web page that hosts a web build. The game calls page functions by name with text arguments;
// the page answers by calling component methods by name, with none or one text argument.
class HostPage {
public:
    using Method = std::function<void(const std::optional<std::string>& argument)>;

    HostPage();
    virtual ~HostPage() = default;
    HostPage(const HostPage&) = delete;
    HostPage& operator=(const HostPage&) = delete;

    // Whether a page hosts the game at all; where none does, Call does nothing.
    virtual bool present() const = 0;
    virtual void Call(const std::string& function, const std::vector<std::string>& arguments) = 0;

    // Lets the page call `method` of the component named `target`, until the subscription ends.
    // A later exposure of the same name replaces an earlier one.
    [[nodiscard]] Subscription Expose(std::string target, std::string method, Method handler);

    // A call from the page. False, with a logged warning, when nothing answers to that name.
    bool Invoke(std::string_view target, std::string_view method, const std::optional<std::string>& argument);

private:
    struct Entry {
        std::uint64_t id;
        Method handler;
    };
    using Table = std::map<std::string, Entry, std::less<>>;

    std::shared_ptr<Table> _methods;
    std::uint64_t _nextId = 1;
};

} // namespace Platform
