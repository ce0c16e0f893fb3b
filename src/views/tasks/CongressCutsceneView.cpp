/*
 * Plays the President's walk into the chamber and closes itself when the animator enters
 * "Complete". Show dresses the scene from the session and starts a short routine that sets the
 * figure walking; from then on the animator decides when the view ends. Show needs a live Game,
 * since it reads the session without a check.
 */
#include "views/tasks/CongressCutsceneView.h"

#include "flow/Game.h"
#include "platform/anim/Animator.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "views/map/AvatarControl.h"

namespace {

constexpr const char* HEADS = "art/characters/heads/avatar_";

std::string FrontHead(AvatarType avatar) {
    return HEADS + std::to_string(static_cast<int>(avatar)) + "_front.svg";
}

} // namespace

void CongressCutsceneView::Awake() {
    _animator = GetComponent<Platform::Animator>();
    _female = Bind<AvatarControl>("Player/Female");
    _male = Bind<AvatarControl>("Player/Male");
    _vpHead = Bind<Platform::Image>("VicePresident/Head");
    _speakerHead = Bind<Platform::Image>("Speaker/Head");
    _stateEntered = _animator->onStateEntered.Subscribe([this](int, const std::string& state) {
        if (state == "Complete") {
            Hide();
        }
    });
}

bool CongressCutsceneView::Show() {
    if (!BaseView::Show()) {
        return false;
    }
    const GameSession& session = Game::instance->session();
    // Avatars 0 to 5 use the female figure and the rest the male one, so 5 is female and 6 is
    // male.
    const bool female = static_cast<int>(session.avatar()) < 6;
    _female->node().SetActive(female);
    _male->node().SetActive(!female);
    // WalkRoutine uses this pointer, so it must be set before the routine starts.
    _avatarControl = female ? _female : _male;
    _avatarControl->SetAvatar(session.avatar());
    _vpHead->setSprite(FrontHead(session.vpAvatar()));
    _speakerHead->setSprite(FrontHead(session.houseSpeakerAvatar()));
    Game::instance->PlaySFX("congress_establishing_shot");
    _walk.Stop();
    _walk = StartRoutine(WalkRoutine());
    return true;
}

Platform::Routine CongressCutsceneView::WalkRoutine() {
    // Facing and movement are set a frame after Show has activated the figure and given it its
    // avatar.
    co_await Platform::WaitFrame();
    _avatarControl->SetFacing(AvatarControl::Facing::FrontRight);
    _avatarControl->SetMovement(AvatarControl::Movement::Walking);
}
