/*
 * Binds the body text once, then refills it on each enable while a Game exists.
 */
#include "views/papers/PeaceContentControl.h"

#include "flow/Game.h"
#include "platform/ui/Text.h"

void PeaceContentControl::Awake() {
    _content = Bind<Platform::Text>("Content");
}

void PeaceContentControl::OnEnable() {
    if (Game::instance != nullptr) {
        _content->setText(Game::instance->GetString("Addresses_PeaceTreatyBody"));
    }
}
