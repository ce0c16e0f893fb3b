/*
 * Walks a list of shared containers and yields a SoundInterface for each entry the filter accepts.
 * The query owns its filter but only points at the pool, and its iterators point into both, so
 * pool and query must outlive them.
 */
#pragma once

#include "audio/SoundInterface.h"

#include <functional>
#include <iterator>
#include <list>
#include <memory>

namespace Lanthorn::Audio {

struct SoundContainer;

// A lazy sequence of handles over the manager's active voices, in pool order. It reads the pool
// while iterated, so it is not to be kept across frames.
class SoundQuery {
public:
    using Pool = std::list<std::shared_ptr<SoundContainer>>;
    using Filter = std::function<bool(const SoundInterface&)>;

    SoundQuery(const Pool& pool, Filter filter) : _pool(&pool), _filter(std::move(filter)) {}

    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = SoundInterface;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = SoundInterface;

        iterator(Pool::const_iterator at, Pool::const_iterator end, const Filter* filter)
            : _at(at), _end(end), _filter(filter) {
            // Moves off a rejected first entry, so begin() is either an accepted one or equal to
            // end().
            Skip();
        }
        SoundInterface operator*() const { return SoundInterface(*_at); }
        iterator& operator++() {
            ++_at;
            Skip();
            return *this;
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a._at == b._at; }

    private:
        // Tests _end first because the end position must not be dereferenced, then for an empty
        // filter, which accepts everything and would throw std::bad_function_call if called.
        void Skip() {
            while (_at != _end && *_filter && !(*_filter)(SoundInterface(*_at))) {
                ++_at;
            }
        }
        Pool::const_iterator _at;
        Pool::const_iterator _end;
        const Filter* _filter;
    };

    iterator begin() const { return iterator(_pool->begin(), _pool->end(), &_filter); }
    iterator end() const { return iterator(_pool->end(), _pool->end(), &_filter); }

private:
    const Pool* _pool;
    Filter _filter;
};

} // namespace Lanthorn::Audio
