#pragma once

#include "platform/event/Subscription.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Platform {

// A callback list with any number of subscribers. Raising is safe while handlers subscribe or
// unsubscribe: a handler added during a raise is first called by the next raise, a handler removed
// during a raise is not called after its removal.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _list(std::make_shared<List>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) { return Add(std::move(handler), false); }

    // The handler runs on the next raise only, then detaches itself.
    [[nodiscard]] Subscription SubscribeOnce(Handler handler) { return Add(std::move(handler), true); }

    void Raise(Args... args) const {
        auto list = _list; // a handler may destroy the event's owner
        ++list->depth;
        const std::size_t count = list->entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (list->entries[i].removed) {
                continue;
            }
            if (list->entries[i].once) {
                list->entries[i].removed = true;
            }
            Handler handler = list->entries[i].handler;
            handler(args...);
        }
        if (--list->depth == 0) {
            list->Compact();
        }
    }

    void operator()(Args... args) const { Raise(args...); }

    std::size_t subscriberCount() const {
        return static_cast<std::size_t>(std::count_if(_list->entries.begin(), _list->entries.end(),
                                                      [](const Entry& e) { return !e.removed; }));
    }
    bool empty() const { return subscriberCount() == 0; }

    // Detaches every handler; their subscriptions become harmless.
    void Clear() {
        for (auto& entry : _list->entries) {
            entry.removed = true;
        }
        if (_list->depth == 0) {
            _list->Compact();
        }
    }

private:
    struct Entry {
        std::uint64_t id;
        Handler handler;
        bool once;
        bool removed;
    };
    struct List {
        std::vector<Entry> entries;
        std::uint64_t nextId = 1;
        int depth = 0;

        void Remove(std::uint64_t id) {
            for (auto& entry : entries) {
                if (entry.id == id) {
                    entry.removed = true;
                }
            }
            if (depth == 0) {
                Compact();
            }
        }
        void Compact() {
            entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.removed; }),
                          entries.end());
        }
    };

    Subscription Add(Handler handler, bool once) {
        const std::uint64_t id = _list->nextId++;
        _list->entries.push_back(Entry{id, std::move(handler), once, false});
        std::weak_ptr<List> weak = _list;
        return Subscription([weak, id] {
            if (auto list = weak.lock()) {
                list->Remove(id);
            }
        });
    }

    std::shared_ptr<List> _list;
};

} // namespace Platform
