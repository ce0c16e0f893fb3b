/*
 * Dresses the House chamber with the avatars of the current session. Configure reads the art paths
 * and skin colours, Awake binds the images, and OnEnable picks the sprites anew each time the
 * control is enabled, so a changed avatar shows up on the next display. SetHudMode and Talk can
 * then adjust the width and animate the President.
 */
#include "views/tasks/CongressBackgroundControl.h"

#include "flow/Game.h"
#include "platform/anim/Animator.h"
#include "platform/resource/LayoutFields.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"

#include <sstream>

namespace {

// The first six avatars are women, the other six men.
bool IsFemale(AvatarType avatar) {
    return static_cast<int>(avatar) < 6;
}

} // namespace

void CongressBackgroundControl::Configure(const Platform::LayoutFields& fields) {
    Component::Configure(fields);
    _heads = fields.String("heads", _heads);
    _bodies = fields.String("bodies", _bodies);
    if (fields.Has("skinColors")) {
        // An existing list is replaced, not extended, and a layout without the field keeps it.
        // Colours are separated by white space and matched to avatars by position.
        _skinColors.clear();
        std::istringstream colors(fields.String("skinColors", ""));
        std::string text;
        while (colors >> text) {
            Platform::Color color;
            if (Platform::LayoutFields::ParseColor(text, color)) {
                _skinColors.push_back(color);
            } else {
                fields.Error("skinColors", "'" + text + "' is not a colour");
            }
        }
    }
}

void CongressBackgroundControl::Awake() {
    _vpHead = Bind<Platform::Image>("VicePresident/Head");
    _speakerHead = Bind<Platform::Image>("Speaker/Head");
    _speakerNeck = BindOptional<Platform::Node>("Speaker/Neck");
    _president = Bind<Platform::Animator>("President");
    _presidentBody = Bind<Platform::Image>("President/Body");
    _presidentSkin = Bind<Platform::Image>("President/Skin");
    _presidentHead = Bind<Platform::Image>("President/Head");
}

void CongressBackgroundControl::OnEnable() {
    if (Game::instance == nullptr) {
        return;
    }
    const GameSession& session = Game::instance->session();
    _avatar = session.avatar();
    const std::string gender = IsFemale(_avatar) ? "female_front" : "male_front";
    _presidentBody->setSprite(_bodies + gender + ".svg");
    _presidentSkin->setSprite(_bodies + gender + "_skin.svg");
    const auto index = static_cast<std::size_t>(_avatar);
    // An avatar with no colour in the list leaves the skin image's colour untouched.
    if (index < _skinColors.size()) {
        _presidentSkin->setColor(_skinColors[index]);
    }
    _presidentHead->setSprite(Head(_avatar));
    _vpHead->setSprite(Head(session.vpAvatar()));
    _speakerHead->setSprite(Head(session.houseSpeakerAvatar()));
    if (_speakerNeck != nullptr) {
        _speakerNeck->SetActive(false);
    }
}

std::string CongressBackgroundControl::Head(AvatarType avatar) const {
    // Avatar 7 with the default prefix gives "art/characters/heads/avatar_7_front.svg".
    return _heads + std::to_string(static_cast<int>(avatar)) + "_front.svg";
}

void CongressBackgroundControl::SetHudMode(bool hudMode) {
    Platform::RectTransform& rect = node().rect();
    // Recovers the left inset of a rect stretched across its parent, where the size is minus the
    // sum of both insets and the position is half their difference. With insets 20 and 380, size
    // is -400 and position -180, so left is -180 + 200 = 20. HUD mode then gives size -20 and
    // position 10, leaving the left edge in place.
    const float left = rect.position.x - rect.size.x / 2;
    const float right = hudMode ? 0.0f : 380.0f;
    rect.size.x = -(left + right);
    rect.position.x = (left - right) / 2;
}

void CongressBackgroundControl::Talk() {
    if (_president->controller() != nullptr) {
        _president->SetTrigger("Talk");
    }
}
