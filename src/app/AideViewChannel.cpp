/*
 * Passes aide messages on to the aide view and links that view to the player on the map. Views are
 * picked up through the manager's load and unload events, and Follow and Forget keep the two raw
 * pointers in step with them. The link needs both views: whichever loads second completes it, and
 * losing either one takes it down.
 */
#include "app/AideViewChannel.h"

#include "platform/service/Log.h"
#include "platform/view/ViewManager.h"
#include "views/map/GameplayView.h"
#include "views/map/PlayerControl.h"
#include "views/tasks/AideView.h"

AideViewChannel::AideViewChannel(Platform::ViewManager& views) {
    _loaded = views.onViewLoaded.Subscribe([this](Platform::BaseView& view) { Follow(view); });
    _unloaded = views.onViewUnloaded.Subscribe([this](Platform::BaseView& view) { Forget(view); });
    // Views loaded before this object existed raised no event that it could hear, so they are
    // picked up here.
    for (Platform::BaseView* view : views.GetAllViews()) {
        Follow(*view);
    }
}

AideViewChannel::~AideViewChannel() {
    DisconnectWalk();
}

bool AideViewChannel::Show(std::unique_ptr<AideMessage> message) {
    if (_aide == nullptr) {
        Platform::Log::Warning("Aide message dropped: the aide view is not loaded.");
        return false;
    }
    return _aide->Show(std::move(message));
}

bool AideViewChannel::Hide() {
    // With no aide loaded there is nothing to hide, which counts as success.
    return _aide == nullptr || _aide->Hide();
}

bool AideViewChannel::visible() const {
    return _aide != nullptr && _aide->visible();
}

int AideViewChannel::queuedMessageCount() const {
    return _aide != nullptr ? _aide->queuedMessageCount() : 0;
}

void AideViewChannel::Follow(Platform::BaseView& view) {
    if (auto* aide = dynamic_cast<AideView*>(&view)) {
        _aide = aide;
        _hidden = aide->onHidden.Subscribe([this] { onHidden.Raise(); });
    } else if (auto* map = dynamic_cast<GameplayView*>(&view)) {
        _map = map;
    } else {
        return;
    }
    ConnectWalk();
}

void AideViewChannel::Forget(Platform::BaseView& view) {
    if (&view == _aide) {
        // This comes before _aide is cleared, because DisconnectWalk removes the check through
        // that pointer.
        DisconnectWalk();
        _hidden = {};
        _aide = nullptr;
    } else if (&view == _map) {
        DisconnectWalk();
        _map = nullptr;
    }
}

void AideViewChannel::ConnectWalk() {
    if (_aide == nullptr || _map == nullptr) {
        return;
    }
    PlayerControl* player = _map->player();
    // The check holds a bare player pointer, so it has to be removed when the map unloads.
    _aide->setNearDestinationCheck([player] { return player->isNearDestination(); });
    AideView* aide = _aide;
    _destinationSet = player->onDestinationSet.Subscribe([aide] { aide->HandleNewDestination(); });
}

void AideViewChannel::DisconnectWalk() {
    _destinationSet = {};
    if (_aide != nullptr) {
        _aide->setNearDestinationCheck({});
    }
}
