#pragma once

#include "platform/event/Event.h"
#include "platform/scene/Component.h"

namespace Platform {

// A screen shown and hidden as a whole. The view is visible exactly while its node's own flag is
// set; a hide takes effect at the end of the frame, so a screen can finish the frame it was closed in.
class BaseView : public Component {
public:
    Event<BaseView&> onShow;
    Event<BaseView&> onHide;

    // False (and nothing happens) when the view is already visible.
    virtual bool Show();
    // False when the view is not visible; otherwise the view disappears at the end of the frame and
    // onHide is raised then, once per call.
    virtual bool Hide();

    bool visible() const;
};

} // namespace Platform
