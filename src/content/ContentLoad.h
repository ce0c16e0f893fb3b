#pragma once

#include "content/ContentError.h"

#include <functional>
#include <optional>

class ContentManager;

// The content load, one file per step, so a per-frame driver keeps the loading view animating. Nine
// steps load the files in order; a tenth calls the completion callback. A content error ends the load
// at that file: the records read before it stay, the completion callback is never called.
class ContentLoad {
public:
    static constexpr int FILE_COUNT = 9;

    ContentLoad(ContentManager& manager, std::function<void()> onComplete);

    // Runs the next step. True while more steps remain; false once the load has finished or failed.
    bool Step();

    // Every file loaded and the completion callback called.
    bool done() const { return _done; }
    // Share of the files loaded, 0 to 1.
    float progress() const { return static_cast<float>(_filesLoaded) / FILE_COUNT; }
    const std::optional<ContentError>& error() const { return _error; }

private:
    ContentManager* _manager;
    std::function<void()> _onComplete;
    int _filesLoaded = 0;
    bool _done = false;
    std::optional<ContentError> _error;
};
