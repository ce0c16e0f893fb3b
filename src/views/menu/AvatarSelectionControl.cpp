/*
 * Dresses one candidate's figure in the art and hand colour of its avatar and switches its bobbing
 * animation. Configure reads the avatar and the mount path from the layout; Awake then binds the
 * mount and calls SetAvatar, which puts sprites on the children Body, Skin and Head. The static
 * functions derive art and tint from the avatar alone, so they need no live component.
 */
#include "views/menu/AvatarSelectionControl.h"

#include "platform/anim/Animator.h"
#include "platform/resource/LayoutFields.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "util/Util.h"

#include <array>
#include <cstdint>

namespace {

// The hands of the twelve looks, tinting the white skin layer.
constexpr std::array<std::uint32_t, 12> HAND_COLORS = {0xF5D5B8, 0x8D5A36, 0xE8BC94, 0xC68E5E,
                                                       0x5E3B24, 0xF1CBA6, 0xF3D0B0, 0x9A6440,
                                                       0xC8905F, 0x5A3822, 0xE6B890, 0xF0C9A5};

// Splits the looks by number: those below Avatar6 take the female body, the rest the male one, so
// renumbering AvatarType would swap bodies.
bool IsFemale(AvatarType avatar) {
    return static_cast<int>(avatar) < static_cast<int>(AvatarType::Avatar6);
}

int Index(AvatarType avatar) {
    return static_cast<int>(avatar);
}

// A missing child, or one without an Image, is skipped silently; the mount itself must not be
// null.
void SetSprite(Platform::Node* mount, const char* part, const std::string& sprite) {
    if (Platform::Node* node = mount->Find(part)) {
        if (auto* image = node->GetComponent<Platform::Image>()) {
            image->setSprite(sprite);
        }
    }
}

} // namespace

void AvatarSelectionControl::Configure(const Platform::LayoutFields& fields) {
    _avatarMountPath = fields.String("avatarMount", _avatarMountPath);
    _position = fields.Int("position", _position);
    if (fields.Has("avatar")) {
        const std::string name = fields.String("avatar", "");
        if (auto avatar = Utils::Util::TryParseEnum<AvatarType>(name)) {
            _avatar = *avatar;
        } else {
            // A bad name is only reported: _avatar keeps the value it had, so the figure still has
            // a look to show.
            fields.Error("avatar", "is '" + name + "'; expected Avatar0 to Avatar11");
        }
    }
}

void AvatarSelectionControl::Awake() {
    _avatarMount = BindNode(_avatarMountPath);
    SetAvatar(_avatar);
}

Platform::Toggle* AvatarSelectionControl::toggle() const {
    return GetComponent<Platform::Toggle>();
}

Platform::Animator* AvatarSelectionControl::animator() const {
    return GetComponent<Platform::Animator>();
}

void AvatarSelectionControl::SetAvatar(AvatarType avatar) {
    _avatar = avatar;
    if (!awoken()) {
        return; // Awake shows it
    }
    SetSprite(_avatarMount, "Body", BodySprite(avatar));
    SetSprite(_avatarMount, "Skin", SkinSprite(avatar));
    SetSprite(_avatarMount, "Head", HeadSprite(avatar));
    if (Platform::Node* skin = _avatarMount->Find("Skin")) {
        if (auto* image = skin->GetComponent<Platform::Image>()) {
            image->setColor(HandColor(avatar));
        }
    }
}

// The flag is kept even when the node has no Animator, so bobbing() tells what was asked for, not
// what plays.
void AvatarSelectionControl::Bobble(bool active) {
    _bobbing = active;
    if (Platform::Animator* figure = animator()) {
        figure->SetBool("Bobble/Idle", active);
    }
}

std::string AvatarSelectionControl::BodySprite(AvatarType avatar) {
    return IsFemale(avatar) ? "art/characters/body/female_front.svg" : "art/characters/body/male_front.svg";
}

std::string AvatarSelectionControl::SkinSprite(AvatarType avatar) {
    return IsFemale(avatar) ? "art/characters/body/female_front_skin.svg"
                            : "art/characters/body/male_front_skin.svg";
}

std::string AvatarSelectionControl::HeadSprite(AvatarType avatar) {
    return "art/characters/heads/avatar_" + std::to_string(Index(avatar)) + "_front.svg";
}

// Unpacks 0xRRGGBB into an opaque colour: index 0 holds 0xF5D5B8, so red is 245 / 255 = 0.96,
// green 213 / 255 = 0.84 and blue 184 / 255 = 0.72. The modulo keeps an index past the table
// inside it; 12 would read entry 0 again.
Platform::Color AvatarSelectionControl::HandColor(AvatarType avatar) {
    const std::uint32_t rgb = HAND_COLORS[static_cast<std::size_t>(Index(avatar)) % HAND_COLORS.size()];
    const auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFFu) / 255.0f; };
    return Platform::Color{channel(16), channel(8), channel(0), 1};
}
