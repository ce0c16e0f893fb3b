/*
 * Switches a view's node on at once but off through an end-of-frame callback, raising the matching
 * event after each change.
 */
#include "platform/view/BaseView.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace Platform {

bool BaseView::visible() const {
    return node().activeSelf();
}

bool BaseView::Show() {
    if (visible()) {
        return false;
    }
    node().SetActive(true);
    onShow.Raise(*this);
    return true;
}

bool BaseView::Hide() {
    if (!visible()) {
        return false;
    }
    engine().RunAtEndOfFrame([this, alive = node().ref()] {
        // The node reference is tested first because this view may already be gone by then.
        if (!alive || destroyed()) {
            return;
        }
        alive->SetActive(false);
        onHide.Raise(*this);
    });
    return true;
}

} // namespace Platform
