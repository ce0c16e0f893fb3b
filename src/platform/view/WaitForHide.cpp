/*
 * Lets a routine wait until a view raises onHide, by subscribing in Begin and polling a flag in
 * Ready.
 */
#include "platform/view/WaitForHide.h"

#include "platform/scene/Node.h"
#include "platform/view/BaseView.h"

namespace Platform {

WaitForHide::WaitForHide(BaseView& view) : _view(&view), _node(view.node().ref()) {}

void WaitForHide::Begin(const Time&) {
    _subscription = _view->onHide.Subscribe([hidden = _hidden](BaseView&) { *hidden = true; });
}

bool WaitForHide::Ready(const Time&) {
    // A destroyed node also ends the wait, since its onHide would not come.
    if (*_hidden || !_node) {
        _subscription.Reset();
        return true;
    }
    return false;
}

} // namespace Platform
