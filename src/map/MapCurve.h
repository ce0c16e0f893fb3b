#pragma once

#include <optional>
#include <string>
#include <vector>

// A progress curve of the camera: keys of (time, value), eased between neighbours. Written in layouts
// as "time value, time value, ...".
class MapCurve {
public:
    struct Key {
        float time;
        float value;
    };

    // None when the text is not a list of number pairs with non-decreasing times.
    static std::optional<MapCurve> Parse(const std::string& text);

    MapCurve() = default;
    explicit MapCurve(std::vector<Key> keys) : _keys(std::move(keys)) {}

    // Before the first key the first value, after the last key the last value.
    float Evaluate(float time) const;
    float lastTime() const { return _keys.empty() ? 0 : _keys.back().time; }

private:
    std::vector<Key> _keys;
};
