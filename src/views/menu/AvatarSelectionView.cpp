/*
 * Lets the player pick one candidate and starts a new game with its avatar. A toggle change leads
 * to HandleCanidateClick, which moves the bobbing, unlocks the confirm button and redraws the
 * marker; the confirm click then hides the view and hands the avatar to the game.
 * _selectedCanidate links the two steps and is cleared whenever Show succeeds.
 */
#include "views/menu/AvatarSelectionView.h"

#include "flow/Game.h"
#include "platform/anim/Animator.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Node.h"
#include "platform/service/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "views/menu/AvatarSelectionControl.h"

void AvatarSelectionView::Awake() {
    _animator = Bind<Platform::Animator>("Stage");
    _buttonConfirm = Bind<Platform::Button>("Footer/Confirm");
    _toggleGroup = Bind<Platform::ToggleGroup>("Stage/Candidates");
    _avatarControls = BindNode("Stage/Candidates")->GetComponentsInChildren<AvatarSelectionControl>(true);
    for (AvatarSelectionControl* control : _avatarControls) {
        if (Platform::Toggle* toggle = control->toggle()) {
            _toggleChanges.push_back(
                toggle->onValueChanged.Subscribe([this, control](bool) { HandleCanidateClick(*control); }));
        } else {
            Platform::Log::Error("AvatarSelectionView: the candidate " + control->node().name() +
                                 " has no Toggle!");
        }
    }
    _confirmClick = _buttonConfirm->onClick.Subscribe([this] { HandleConfirmClick(); });
}

bool AvatarSelectionView::Show() {
    if (!BaseView::Show()) {
        return false;
    }
    for (AvatarSelectionControl* control : _avatarControls) {
        if (Platform::Toggle* toggle = control->toggle()) {
            // Without notification, as clearing a toggle that was on would otherwise run
            // HandleCanidateClick and select its candidate.
            toggle->SetIsOnWithoutNotify(false);
        }
        control->Bobble(false);
    }
    _selectedCanidate = nullptr;
    if (Game::instance != nullptr) {
        Game::instance->PlayMusic(Game::MusicType::Menu);
    }
    _buttonConfirm->setInteractable(false);
    return true;
}

void AvatarSelectionView::HandleCanidateClick(AvatarSelectionControl& control) {
    if (!isActiveAndEnabled()) {
        return;
    }
    if (_selectedCanidate != nullptr) {
        _selectedCanidate->Bobble(false);
    }
    _selectedCanidate = &control;
    _buttonConfirm->setInteractable(true);
    control.Bobble(true);
    _animator->SetInteger("MarkerPosition", control.position());
    // A quick second pick ends the earlier redraw, which would otherwise set Selected again in the
    // middle of the new one.
    _marker.Stop();
    _marker = StartRoutine(RedrawMarker());
}

// Selected goes false at the end of one frame and true at the end of the next, so the animator
// gets a frame in between to see the change; with both set in the same frame, the false could go
// unnoticed.
Platform::Routine AvatarSelectionView::RedrawMarker() {
    Platform::WaitEndOfFrame thisFrame;
    co_await std::move(thisFrame);
    _animator->SetBool("Selected", false);
    Platform::WaitFrame nextFrame;
    co_await std::move(nextFrame);
    Platform::WaitEndOfFrame endOfNextFrame;
    co_await std::move(endOfNextFrame);
    _animator->SetTrigger("MarkerDraw");
    _animator->SetBool("Selected", true);
}

void AvatarSelectionView::HandleConfirmClick() {
    if (_selectedCanidate == nullptr) {
        return;
    }
    const AvatarType avatar = _selectedCanidate->avatar();
    Hide();
    // The view is already hidden here, so without a game the log entry is what tells why nothing
    // starts.
    if (Game::instance == nullptr) {
        Platform::Log::Error("AvatarSelectionView: no game to start!");
        return;
    }
    Game::instance->StartNewGame(avatar);
}
