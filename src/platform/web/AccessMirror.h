#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Platform {

class Engine;
class Node;

// What a screen reader needs of the canvas: the controls and texts of the views in front, with
// their roles, names, states and places, handed to the page's accessibility layer (web/site/access.mjs)
// whenever they change. New views and changed messages are announced. Activating a mirrored control
// clicks its centre, so it does exactly what a click does.
class AccessMirror {
public:
    explicit AccessMirror(Engine& engine) : _engine(engine) {}

    // Once per frame; looks at the scene every few frames.
    void Update();
    // The page activated the control mirrored under `id` (its node path). False when it is gone.
    bool Activate(const std::string& id);

    static AccessMirror* current;

private:
    Engine& _engine;
    int _frame = 0;
    std::string _last;
    std::string _frontView;
    std::map<std::string, std::string> _frontTexts;
};

} // namespace Platform
