/*
 * Loads one file per Step() call, then spends one more call on the completion callback.
 */
#include "content/ContentLoad.h"

#include "content/ContentManager.h"
#include "platform/service/Log.h"

#include <utility>

ContentLoad::ContentLoad(ContentManager& manager, std::function<void()> onComplete)
    : _manager(&manager), _onComplete(std::move(onComplete)) {}

bool ContentLoad::Step() {
    if (_done || _error) {
        return false;
    }
    if (_filesLoaded < FILE_COUNT) {
        _error = _manager->LoadFile(_filesLoaded);
        if (_error) {
            Platform::Log::Error("ContentManager: " + _error->Message());
            return false;
        }
        ++_filesLoaded;
        return true;
    }
    // Set before the callback runs, so a Step() made from inside it returns false instead of
    // calling it again.
    _done = true;
    if (_onComplete) {
        _onComplete();
    }
    return false;
}
