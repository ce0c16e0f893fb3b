#include "views/papers/MilitaryContentControl.h"

#include "content/MilitaryTaskContent.h"
#include "flow/Game.h"
#include "platform/ui/Text.h"

void MilitaryContentControl::Awake() {
    _description = Bind<Platform::Text>("Description");
    _description->setText(_text);
}

void MilitaryContentControl::SetContent(const MilitaryTaskContent& content) {
    _text = Game::instance != nullptr ? Game::instance->ParseString(content.description())
                                      : content.description();
    // A paper is printed before it is first shown, and then wakes with the text.
    if (awoken()) {
        _description->setText(_text);
    }
}
