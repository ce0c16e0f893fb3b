#pragma once

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Utils {

// A queue kept sorted by ascending priority. Among equal priorities the item enqueued last comes out
// first. Insertion is linear, which suits the small graphs it serves.
template <typename T>
class PriorityQueue {
public:
    struct PriorityItem {
        T item;
        float priority;
    };

    PriorityQueue() = default;
    explicit PriorityQueue(std::size_t capacity) { _items.reserve(capacity); }

    void Enqueue(T item, float priority) {
        auto position = _items.begin();
        while (position != _items.end() && position->priority < priority) {
            ++position;
        }
        _items.insert(position, PriorityItem{std::move(item), priority});
    }

    // Removes and returns the item of lowest priority; the queue must not be empty.
    T Dequeue() {
        RequireItems();
        T item = std::move(_items.front().item);
        _items.erase(_items.begin());
        return item;
    }

    // The item of lowest priority; the queue must not be empty.
    const T& Peek() const {
        RequireItems();
        return _items.front().item;
    }

    int Count() const { return static_cast<int>(_items.size()); }

private:
    void RequireItems() const {
        if (_items.empty()) {
            throw std::logic_error("PriorityQueue is empty");
        }
    }

    std::vector<PriorityItem> _items;
};

} // namespace Utils
