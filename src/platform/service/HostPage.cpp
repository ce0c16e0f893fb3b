/*
 * Keeps a table of handlers under "target.method" names and runs the one the page asks for. Expose
 * adds an entry and returns a subscription that removes it again; Invoke looks the name up and
 * calls the handler on the spot.
 */
#include "platform/service/HostPage.h"

#include "platform/service/Log.h"

namespace Platform {

namespace {

std::string QualifiedName(std::string_view target, std::string_view method) {
    return std::string(target) + "." + std::string(method);
}

} // namespace

HostPage::HostPage() : _methods(std::make_shared<Table>()) {}

Subscription HostPage::Expose(std::string target, std::string method, Method handler) {
    const std::uint64_t id = _nextId++;
    std::string name = QualifiedName(target, method);
    (*_methods)[name] = Entry{id, std::move(handler)};
    // A weak pointer lets a subscription end after the page object is gone; it then does nothing.
    std::weak_ptr<Table> weak = _methods;
    return Subscription([weak, name = std::move(name), id] {
        if (auto table = weak.lock()) {
            // If a later Expose took over the name, the id differs, and ending the older
            // subscription must leave the newer handler in place.
            if (auto it = table->find(name); it != table->end() && it->second.id == id) {
                table->erase(it);
            }
        }
    });
}

bool HostPage::Invoke(std::string_view target, std::string_view method,
                      const std::optional<std::string>& argument) {
    const auto it = _methods->find(QualifiedName(target, method));
    if (it == _methods->end()) {
        Log::Warning("HostPage: the page called " + QualifiedName(target, method) +
                     ", which nothing in the game answers to.");
        return false;
    }
    // A copy: the handler may withdraw itself.
    Method handler = it->second.handler;
    handler(argument);
    return true;
}

} // namespace Platform
