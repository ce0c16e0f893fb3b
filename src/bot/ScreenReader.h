#pragma once

#include "platform/event/Subscription.h"
#include "platform/render/Geometry.h"

#include <map>

#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class BaseView;
class Engine;
class Node;
} // namespace Platform

// One element the player could press right now: shown and interactable; Reachable tells whether
// anything in front covers its centre.
struct BotTarget {
    // From the view's root, e.g. "Panel/Option1".
    std::string path;
    // The first text on or below the element, as the player reads it.
    std::string label;
    Platform::Vec2 point;
    // A toggle that is on.
    bool on = false;
    // Valid until the frame runs.
    const Platform::Node* node = nullptr;
};

// What one shown view offers.
struct BotScreen {
    // The view's class, e.g. "SpeechView".
    std::string view;
    std::vector<BotTarget> targets;

    const BotTarget* Find(std::string_view path) const;
    // The first target whose path ends with the name, e.g. "Continue".
    const BotTarget* FindEnding(std::string_view name) const;
};

// Reads the shown views the way a player sees them: their buttons, toggles and map buildings. A view
// counts as shown from its show to its hide; a view loading, briefly awake, does not.
class ScreenReader {
public:
    explicit ScreenReader(Platform::Engine& engine) : _engine(engine) {}
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // Follows the views loaded since the last call; once before each frame.
    void Watch();
    // Every shown view, in load order, with what can be pressed in it.
    std::vector<BotScreen> Read() const;
    // Nothing in front of the target covers its centre.
    bool Reachable(const BotTarget& target) const;
    // Each view class shown so far, in the order first shown; a view that comes up without a show
    // counts from the first frame it is up.
    const std::vector<std::string>& everShown() const { return _everShown; }
    bool IsShown(std::string_view view) const;
    // The text of the node at a path from the view's root; empty when there is none.
    std::string TextAt(std::string_view view, std::string_view path) const;

private:
    struct Watched {
        bool shown = false;
        Platform::Subscription show;
        Platform::Subscription hide;
    };

    bool Shown(const Platform::BaseView& view) const;
    // Where on the building a click lands on it and nothing in front.
    Platform::Vec2 OpenSpot(const Platform::Node& building) const;
    void Follow(Platform::BaseView& view);
    void Note(const Platform::BaseView& view);

    Platform::Engine& _engine;
    std::map<const Platform::BaseView*, Watched> _views;
    std::vector<std::string> _everShown;
    Platform::Subscription _loaded;
    Platform::Subscription _unloaded;
};
