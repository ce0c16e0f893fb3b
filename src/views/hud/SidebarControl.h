#pragma once

#include "core/Enumerations.h"
#include "platform/event/Subscription.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <string>
#include <vector>

class GameSession;
class TaskQueueControl;
namespace Platform {
class Animator;
class Image;
class Node;
class Text;
} // namespace Platform

// The panel beside the map: the approval and agenda meters, the player's agenda issue, the war
// indicator and the task queue strip. Each meter shows its value as a bar and as a percentage.
// Layout children: Approval and Agenda (each with Bar, a node scaled along x from its left pivot,
// Label, a Text, and BgFill, an Image), Issue/Label, Issue/Icons/<IssueType name>, WarIndicator (an
// Animator taking "War" and "Instant") and Queue (the TaskQueueControl); the root's Animator takes
// the meter triggers.
class SidebarControl : public Platform::Component {
    FT_COMPONENT(SidebarControl)

public:
    struct MeterContainer {
        Platform::Node* slider = nullptr;
        Platform::Text* text = nullptr;
        Platform::Image* bgFill = nullptr;
    };

    TaskQueueControl* taskQueueControl() const { return _taskQueueControl; }
    const MeterContainer& approvalMeter() const { return _approval; }
    const MeterContainer& agendaMeter() const { return _agenda; }
    static float MeterValue(const MeterContainer& meter);

    void AwardAgendaSupport();
    void AwardApprovalSupport();
    void AwardAgendaBonus();
    void AwardWarBonus(bool success);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static void SetMeter(MeterContainer& meter, float fraction, bool withLabel);
    void SetAgenda(float value, bool withLabel);
    void SetApproval(float value, bool withLabel);
    void Subscribe(GameSession& session);
    void ShowAll(GameSession& session);
    void ShowIssue(IssueType issue);
    void ShowWar(WarState state);
    void HandleAgendaChange(float oldValue, float newValue, bool showEffects);
    void HandleApprovalChange(float oldValue, float newValue, bool showEffects);
    void Trigger(const std::string& name);
    void Play(const char* sound);
    Platform::Routine MeterRoutine(bool approval, float from, float to, bool withLabel);
    Platform::Routine AwardRoutine(bool approval);

    Platform::Animator* _animator = nullptr;
    MeterContainer _agenda;
    MeterContainer _approval;
    Platform::Text* _issueText = nullptr;
    Platform::Node* _issueIcons = nullptr;
    Platform::Animator* _warStatusAnimator = nullptr;
    TaskQueueControl* _taskQueueControl = nullptr;
    std::vector<Platform::Subscription> _sessionSubscriptions;
    Platform::Subscription _sessionReplaced;
};
