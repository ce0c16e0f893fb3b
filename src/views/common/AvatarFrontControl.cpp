/*
 * Dresses a layered figure by choosing sprites and a skin colour from an avatar number, and drives
 * its animator for talking and idling. Layout fields supply the path prefixes and colours, and the
 * bound children receive them. The chosen avatar and the looping-talk flag are kept in fields,
 * because each time the figure appears a routine restarts the animator and writes both back into
 * it.
 */
#include "views/common/AvatarFrontControl.h"

#include "flow/Game.h"
#include "platform/anim/Animator.h"
#include "platform/resource/LayoutFields.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Node.h"
#include "platform/service/Log.h"
#include "platform/ui/Image.h"

void AvatarFrontControl::Configure(const Platform::LayoutFields& fields) {
    _heads = fields.String("heads", _heads);
    _bodies = fields.String("bodies", _bodies);
    _sessionAvatar = fields.Bool("sessionAvatar", _sessionAvatar);
    _handColors = fields.ColorList("handColors", std::move(_handColors));
}

void AvatarFrontControl::Awake() {
    _animator = Bind<Platform::Animator>("Figure");
    _body = Bind<Platform::Image>("Figure/Body");
    _skin = Bind<Platform::Image>("Figure/Skin");
    _head = Bind<Platform::Image>("Figure/Head");
    // Comes last because SetAvatar writes through the four pointers bound above.
    SetAvatar(_avatar);
}

int AvatarFrontControl::BodyOf(AvatarType avatar) {
    // The split depends on the enum's order: values below Avatar6 get build 1, Avatar6 and those
    // after it build 2.
    return static_cast<int>(avatar) < static_cast<int>(AvatarType::Avatar6) ? 1 : 2;
}

void AvatarFrontControl::SetAvatar(AvatarType avatar) {
    _avatar = avatar;
    const auto index = static_cast<std::size_t>(avatar);
    const std::string build = BodyOf(avatar) == 1 ? "female_front" : "male_front";
    _body->setSprite(_bodies + build + ".svg");
    _skin->setSprite(_bodies + build + "_skin.svg");
    // With the default prefix, index 3 gives "art/characters/heads/avatar_3_front.svg".
    _head->setSprite(_heads + std::to_string(index) + "_front.svg");
    // The colour list comes from the layout and may be shorter than the avatar range; the skin
    // then keeps its present colour.
    if (index < _handColors.size()) {
        _skin->setColor(_handColors[index]);
    } else {
        Platform::Log::Error("AvatarFrontControl " + node().name() + ": no hand colour for avatar " +
                             std::to_string(index));
    }
    _animator->SetInteger("Body", BodyOf(avatar));
}

void AvatarFrontControl::Talk() {
    _animator->SetBool("Bobble/Idle", false);
    _animator->SetBool("Newscast/Chat", false);
    _animator->SetTrigger("Bobble/Chat1");
}

void AvatarFrontControl::LoopingTalk(bool active) {
    _isLoopingTalk = active;
    _animator->SetBool("Bobble/Idle", false);
    _animator->SetBool("Newscast/Chat", active);
}

void AvatarFrontControl::Bobble(bool active) {
    _animator->SetBool("Newscast/Chat", false);
    _animator->SetBool("Bobble/Idle", active);
}

void AvatarFrontControl::OnEnable() {
    if (_sessionAvatar && Game::instance != nullptr) {
        SetAvatar(Game::instance->session().avatar());
    }
    StartRoutine(RestartRoutine());
}

void AvatarFrontControl::OnDisable() {
    // Looping talk does not outlast a hide: the next restart writes false unless LoopingTalk is
    // called again first.
    _isLoopingTalk = false;
}

Platform::Routine AvatarFrontControl::RestartRoutine() {
    // Restarting the figure's animation from its entry state puts it on the right build at once.
    _animator->node().SetActive(false);
    co_await Platform::WaitEndOfFrame();
    _animator->node().SetActive(true);
    // Both values are read after the wait, so a SetAvatar or LoopingTalk call made during it still
    // counts.
    _animator->SetInteger("Body", BodyOf(_avatar));
    _animator->SetBool("Newscast/Chat", _isLoopingTalk);
}
