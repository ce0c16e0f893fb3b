#pragma once

#include "platform/event/Subscription.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/ComponentName.h"
#include "platform/view/BaseView.h"

#include <vector>

class AvatarSelectionControl;

namespace Platform {
class Animator;
class Button;
class ToggleGroup;
} // namespace Platform

// The choice of the President's look for a new game: one candidate per avatar, a marker drawn anew
// at the chosen one, and a confirm button that starts the first turn.
class AvatarSelectionView : public Platform::BaseView {
    FT_COMPONENT(AvatarSelectionView)

public:
    bool Show() override;
    void HandleCanidateClick(AvatarSelectionControl& control);
    void HandleConfirmClick();

    AvatarSelectionControl* selectedCanidate() const { return _selectedCanidate; }
    const std::vector<AvatarSelectionControl*>& avatarControls() const { return _avatarControls; }
    Platform::Button* buttonConfirm() const { return _buttonConfirm; }

protected:
    void Awake() override;

private:
    Platform::Routine RedrawMarker();

    Platform::Animator* _animator = nullptr;
    Platform::Button* _buttonConfirm = nullptr;
    Platform::ToggleGroup* _toggleGroup = nullptr;
    std::vector<AvatarSelectionControl*> _avatarControls;
    AvatarSelectionControl* _selectedCanidate = nullptr;

    Platform::RoutineHandle _marker;
    std::vector<Platform::Subscription> _toggleChanges;
    Platform::Subscription _confirmClick;
};
