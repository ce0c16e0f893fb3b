/*
 * Parses keys from text and interpolates between them with smoothstep easing. Evaluate relies on
 * the time order that Parse enforces.
 */
#include "map/MapCurve.h"

#include <sstream>

std::optional<MapCurve> MapCurve::Parse(const std::string& text) {
    std::vector<Key> keys;
    std::istringstream pairs(text);
    for (std::string pair; std::getline(pairs, pair, ',');) {
        std::istringstream numbers(pair);
        Key key{};
        std::string rest;
        // A third token, as in "0 1 2", is an error, and so is an empty pair between two commas.
        if (!(numbers >> key.time >> key.value) || (numbers >> rest)) {
            return std::nullopt;
        }
        if (!keys.empty() && key.time < keys.back().time) {
            return std::nullopt;
        }
        keys.push_back(key);
    }
    if (keys.empty()) {
        return std::nullopt;
    }
    return MapCurve(std::move(keys));
}

float MapCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0;
    }
    if (time <= _keys.front().time) {
        return _keys.front().value;
    }
    for (std::size_t i = 1; i < _keys.size(); ++i) {
        const Key& from = _keys[i - 1];
        const Key& to = _keys[i];
        // The strict test passes over keys with equal times, so the division below never meets a
        // zero span; such keys form a jump.
        if (time < to.time) {
            const float t = (time - from.time) / (to.time - from.time);
            // Keys "0 0, 2 10" at time 0.5 give t = 0.25, eased = 0.15625 and the value 1.5625.
            const float eased = t * t * (3 - 2 * t);
            return from.value + (to.value - from.value) * eased;
        }
    }
    return _keys.back().value;
}
