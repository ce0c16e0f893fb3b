#pragma once

#include "flow/AideChannel.h"
#include "platform/event/Subscription.h"

#include <memory>

class AideView;
class GameplayView;

namespace Platform {
class BaseView;
class ViewManager;
} // namespace Platform

// The controller's aide in the app: the aide view while it is loaded; a message sent without it is
// dropped. With the map loaded too, the walking President tells the aide when he is about to reach
// a door (a message then waits until he has gone in and out) and when he sets off elsewhere.
class AideViewChannel : public AideChannel {
public:
    explicit AideViewChannel(Platform::ViewManager& views);
    ~AideViewChannel() override;
    AideViewChannel(const AideViewChannel&) = delete;
    AideViewChannel& operator=(const AideViewChannel&) = delete;

    bool Show(std::unique_ptr<AideMessage> message) override;
    bool Hide() override;
    bool visible() const override;
    int queuedMessageCount() const override;

private:
    void Follow(Platform::BaseView& view);
    void Forget(Platform::BaseView& view);
    void ConnectWalk();
    void DisconnectWalk();

    AideView* _aide = nullptr;
    GameplayView* _map = nullptr;
    Platform::Subscription _loaded;
    Platform::Subscription _unloaded;
    Platform::Subscription _hidden;
    Platform::Subscription _destinationSet;
};
