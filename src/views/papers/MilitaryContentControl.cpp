#include "views/papers/MilitaryContentControl.h"

#include "content/MilitaryTaskContent.h"
#include "flow/Game.h"
#include "platform/ui/Text.h"

void MilitaryContentControl::Awake() {
    _description = Bind<Platform::Text>("Description");
}

void MilitaryContentControl::SetContent(const MilitaryTaskContent& content) {
    // A paper is printed before it is first shown.
    if (_description == nullptr) {
        Awake();
    }
    if (_description != nullptr) {
        _description->setText(Game::instance != nullptr ? Game::instance->ParseString(content.description())
                                                        : content.description());
    }
}
