#pragma once

#include "content/MilitaryTaskContent.h"
#include "core/Enumerations.h"
#include "platform/event/Event.h"
#include "platform/event/Subscription.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/ComponentName.h"
#include "platform/view/BaseView.h"

#include <array>
#include <optional>
#include <string>

class BaseTaskState;
class BillTaskContent;
class DiplomacyTaskContent;
class MilitaryDeployControl;
class NewspaperContent;

namespace Platform {
class Animator;
class Button;
class Image;
class Node;
class Text;
} // namespace Platform

// A department from the inside: its secretary greets the President according to the task in hand and
// offers the one action that fits — delegate a signed law, hand a letter to the Secretary of State,
// fly to a meeting from the airport, or answer a military request at Defense by choosing a force or
// staying out. The outcome shows on a result panel (laws) or a newspaper (diplomacy and military).
// Layout: see assets/Views/DelegationView.xml; the Animator has the flags "Newspaper/On",
// "DarkOverlay" and "Button/On", the int "DelegatePanel" (0 hidden, 1 right, 2 wrong, with the
// listeners "Positive" and "Negative") and the triggers "SpeechChange" and "Button/Change".
class DelegationView : public Platform::BaseView {
    FT_COMPONENT(DelegationView)

public:
    enum class NewspaperImage : int {
        Army = 0,
        Navy = 1,
        Airforce = 2,
        DontGetInvolved = 3,
        HandShake = 4,
        Shrug = 5
    };
    using ArmedForce = MilitaryTaskContent::ArmedForce;

    // Opens the screen for a department; ignored while it is open.
    bool Show(DepartmentType department);
    bool Show() override;
    bool Hide() override;

    DepartmentType department() const { return _department; }
    Platform::Button* delegateButton() const { return _buttonDelegate; }
    Platform::Button* deployTroopsButton() const { return _buttonDeployTroops; }
    Platform::Button* dontGetInvolvedButton() const { return _buttonDontGetInvolved; }
    Platform::Button* leaveButton() const { return _buttonLeave; }
    MilitaryDeployControl* militaryDeployControl() const { return _militaryDeployControl; }
    const std::string& greeting() const;

    Platform::Event<> onDelegateTaskStart;
    Platform::Event<> onDelegateTaskEnd;
    Platform::Event<> onDeployTroopsStart;
    Platform::Event<> onDeployTroopsEnd;
    Platform::Event<> onPromptNewTask;

protected:
    void Awake() override;

private:
    static constexpr std::size_t IMAGE_COUNT = 6;
    static constexpr std::size_t DEPARTMENT_COUNT = 8;

    struct Strings {
        std::string delegationSuccess = "Successful Delegation!";
        std::string delegationFailed = "Unsuccessful Delegation!";
        std::string actionButtonDelegate = "Delegate";
        std::string actionButtonAirport = "Fly Now";
    };

    // Greeting and buttons.
    void CheckGreeting(bool entry);
    void SetGreeting(const std::string& text);
    void SwapButtons(bool military);
    void SetMainButtonsInteractable(bool interactable);
    void HandleCurrentTaskChanged();
    void HandleSecretButton(int index);
    std::string DepartmentTitle(DepartmentType department) const;

    // Actions and their outcomes.
    void HandleDelegate();
    void HandleResultLeave();
    void HandleDeployTroops();
    void HandleDontGetInvolved();
    void HandleForceSelected(ArmedForce force);
    void HandleNewspaperContinue();
    void HandleTripOver();
    void WatchForPeace(const DiplomacyTaskContent& task);
    void ShowNewspaper(const std::string& headline, const std::string& subheader, NewspaperImage image,
                       bool positive);
    void SetFlag(const char* name, bool value);
    void SetTrigger(const char* name);
    Platform::Routine DelegateRoutine();
    Platform::Routine BillResultRoutine(const BillTaskContent& bill);
    Platform::Routine StateResultRoutine(const DiplomacyTaskContent& task);
    Platform::Routine TripRoutine(const DiplomacyTaskContent& task);
    Platform::Routine ResultLeaveRoutine();
    Platform::Routine MilitaryResultRoutine(ArmedForce force);
    Platform::Routine OpenForcesRoutine();
    Platform::Routine NewspaperContinueRoutine();
    Platform::Routine SwapButtonsRoutine(bool military);
    Platform::Routine AfterTripRoutine();
    Platform::Routine ApprovalLater(float delta);

    Platform::Animator* _animator = nullptr;
    std::array<Platform::Node*, DEPARTMENT_COUNT> _portraits{};
    Platform::Text* _header = nullptr;
    Platform::Text* _description = nullptr;
    Platform::Text* _greetings = nullptr;
    Platform::Button* _buttonDelegate = nullptr;
    Platform::Text* _buttonDelegateText = nullptr;
    Platform::Button* _buttonDeployTroops = nullptr;
    Platform::Button* _buttonDontGetInvolved = nullptr;
    Platform::Button* _buttonLeave = nullptr;
    Platform::Button* _resultLeave = nullptr;
    Platform::Text* _resultText = nullptr;
    Platform::Text* _resultHeader = nullptr;
    Strings _strings;
    std::array<Platform::Button*, 3> _secretButtons{};
    MilitaryDeployControl* _militaryDeployControl = nullptr;
    Platform::Node* _militaryPaper = nullptr;
    Platform::Text* _newspaperHeadline = nullptr;
    Platform::Text* _newspaperSubheader = nullptr;
    Platform::Button* _newspaperContinue = nullptr;
    Platform::Node* _feedbackPositive = nullptr;
    Platform::Node* _feedbackNegative = nullptr;
    std::array<Platform::Node*, IMAGE_COUNT> _newspaperImages{};

    BaseTaskState* _task = nullptr;
    DepartmentType _department = DepartmentType::Health;
    std::array<bool, 3> _secrets{};
    bool _canSave = false;

    std::array<Platform::Subscription, 3> _secretClicks;
    Platform::Subscription _delegateClick;
    Platform::Subscription _leaveClick;
    Platform::Subscription _resultLeaveClick;
    Platform::Subscription _deployClick;
    Platform::Subscription _dontGetInvolvedClick;
    Platform::Subscription _continueClick;
    Platform::Subscription _forceSelected;
    Platform::Subscription _forceAssigned;
    Platform::Subscription _currentTaskChanged;
    Platform::Subscription _swapStart;
    Platform::Subscription _swapEnd;
    Platform::Subscription _resultState;
    Platform::Subscription _cutsceneHidden;
    Platform::Subscription _peace;
    Platform::RoutineHandle _routine;
    // Dismissing a result runs beside the outcome, which may still be settling the rating.
    Platform::RoutineHandle _dismiss;
    Platform::RoutineHandle _buttonSwap;
};
