#pragma once

#include "platform/event/Subscription.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/ComponentName.h"
#include "platform/view/BaseView.h"

class ClockControl;
class DiplomacyTaskContent;
class SidebarControl;

namespace Platform {
class Animator;
class Button;
class Node;
class Text;
} // namespace Platform

// The President's trip abroad: the plane flies out and lands, the newspaper reports the meeting, the
// plane flies home while the mail that came in meanwhile drops into the mailbox, and the turn clock
// shows how much of the turn the trip took. The secret flight plays its own animation with the same
// effects and no newspaper. Layout: see assets/Views/DiplomacyCutsceneView.xml — ClockIn (Animator
// with "ClockPosition/On", "ClockPosition/InBuilding") holding Clock (a ClockControl), Flight (Animator
// with "On", "Arrive", "Newspaper", "Depart" and the listeners "ArriveComplete", "NewspaperComplete",
// "DepartComplete") holding Newspaper/Headline, Newspaper/Subheader and Newspaper/Continue, Secret
// (Animator with "Arrive", "Depart" and the listener "Complete"), Mailbox (Animator with "On",
// "NewMail") with its Badge/Count text, and SideBarDupe, a copy of the HUD's sidebar whose meters and
// queue stay in view while the HUD is hidden for the trip.
class DiplomacyCutsceneView : public Platform::BaseView {
    FT_COMPONENT(DiplomacyCutsceneView)

public:
    using BaseView::Show;
    // Ignored while the trip plays.
    bool Show(const DiplomacyTaskContent& task, bool showSecret);
    bool Hide() override;

    int mailCount() const { return _mailCount; }
    int newMail() const { return _newMail; }
    bool showSecret() const { return _showSecret; }
    SidebarControl* sidebar() const { return _sidebar; }
    Platform::Button* continueButton() const { return _newspaperContinue; }

protected:
    void Awake() override;

private:
    void SettleEvents(float from, float to);
    void ApplyResults();
    void HandleContinue();
    void SetFlag(Platform::Animator* animator, const char* name, bool value);
    void SetTrigger(Platform::Animator* animator, const char* name);
    Platform::Routine FlightRoutine();
    Platform::Routine SecretRoutine();
    Platform::Routine ReturnRoutine();
    Platform::Routine MailDrop(int letters);
    Platform::Routine WaitForState(Platform::Animator* animator, const char* state, bool toEnd);

    Platform::Animator* _clockInAnimator = nullptr;
    ClockControl* _clock = nullptr;
    Platform::Animator* _planeAnimator = nullptr;
    Platform::Node* _plane = nullptr;
    Platform::Animator* _secretAnimator = nullptr;
    Platform::Node* _secret = nullptr;
    Platform::Animator* _mailboxAnimator = nullptr;
    Platform::Text* _mailboxCount = nullptr;
    Platform::Text* _newspaperHeader = nullptr;
    Platform::Text* _newspaperSubheader = nullptr;
    Platform::Button* _newspaperContinue = nullptr;
    SidebarControl* _sidebar = nullptr;

    bool _showSecret = false;
    int _mailCount = 0;
    int _newMail = 0;
    const DiplomacyTaskContent* _task = nullptr;
    float _duration = 0;
    float _startTime = 0;
    float _endTime = 0;
    bool _resultsApplied = false;

    Platform::Subscription _continueClick;
    Platform::RoutineHandle _routine;
    Platform::RoutineHandle _mailDrop;
    Platform::RoutineHandle _mailDropBack;
};
