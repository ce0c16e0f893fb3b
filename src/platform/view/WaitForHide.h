#pragma once

#include "platform/event/Subscription.h"
#include "platform/routine/RoutineWait.h"
#include "platform/scene/NodeRef.h"

#include <memory>

namespace Platform {

class BaseView;

// `WaitForHide hidden(view); co_await std::move(hidden);` resumes in the routine step after the view's
// next hide takes effect (named, not a temporary: see WaitUntil).
// A view that is unloaded first ends the wait as well, so no routine waits forever on it.
class WaitForHide : public RoutineWait {
public:
    explicit WaitForHide(BaseView& view);

    void Begin(const Time& time) override;
    bool Ready(const Time& time) override;

private:
    BaseView* _view;
    NodeRef _node;
    std::shared_ptr<bool> _hidden = std::make_shared<bool>(false);
    Subscription _subscription;
};

} // namespace Platform
