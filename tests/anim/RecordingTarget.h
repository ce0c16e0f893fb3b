/*
 * Keeps animation output in memory instead of applying it to a scene. Bind hands out one sink per
 * path and property, and the sinks write into the target's maps, so the target must outlive them.
 */
#pragma once

#include "platform/anim/AnimationTarget.h"

#include <map>
#include <memory>
#include <set>
#include <string>

// Records what clips write, by "path.property". Paths listed in `missing` do not bind.
class RecordingTarget : public Platform::AnimationTarget {
public:
    std::map<std::string, Platform::AnimatedValue> values;
    std::map<std::string, int> writes;
    std::set<std::string> missing;

    std::unique_ptr<Platform::PropertySink> Bind(const std::string& path,
                                                 Platform::AnimatedProperty property) override {
        if (missing.count(path) != 0) {
            return nullptr;
        }
        return std::make_unique<Sink>(*this, path + "." + Platform::AnimatedPropertyName(property));
    }

    // Throws std::out_of_range if the key was never written; `index` itself is not checked.
    float Number(const std::string& key, std::size_t index = 0) const {
        return values.at(key).numbers[index];
    }

private:
    struct Sink : Platform::PropertySink {
        Sink(RecordingTarget& owner, std::string key) : _owner(owner), _key(std::move(key)) {}
        void Write(const Platform::AnimatedValue& value) override {
            // Only the latest value is kept, while the counter shows how often it was written.
            _owner.values[_key] = value;
            ++_owner.writes[_key];
        }
        RecordingTarget& _owner;
        std::string _key;
    };
};
