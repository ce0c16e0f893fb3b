/*
 * Declares a view that handles one paper at a time. Awake binds the controls and subscribes to
 * them, Show and Hide bracket a visit, and the Handle methods answer clicks by changing state or
 * starting a routine. The routines carry the timed steps and share _currentContentId, which says
 * which bill or letter they are working on. Tests and other callers can read the controls through
 * the accessors, but the flow itself is private.
 */
#pragma once

#include "core/BillFeedback.h"
#include "platform/event/Subscription.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/ComponentName.h"
#include "platform/view/BaseView.h"
#include "views/papers/LawProposalControl.h"

#include <string>
#include <vector>

class DiplomacyProposalControl;
class DiplomacyStampControl;
class DiplomacyTaskContent;
class SignatureControl;

namespace Platform {
class Animator;
class Button;
class Node;
class Text;
} // namespace Platform

// The Oval Office: the mailbox where bills and letters arrive, and the desk where the player reads a
// bill line by line, signs or vetoes it and sees each line judged, or stamps a letter.
class WhiteHouseView : public Platform::BaseView {
    FT_COMPONENT(WhiteHouseView)

public:
    // Pointers to controls found in the layout; they stay null until Awake has bound them.
    struct MainControls {
        Platform::Node* container = nullptr;
        Platform::Button* buttonLeave = nullptr;
        Platform::Button* buttonNextMessage = nullptr;
        Platform::Button* buttonEnvelope = nullptr;
        Platform::Button* buttonDismiss = nullptr;
    };

    bool Show() override;
    bool Hide() override;

    void Configure(const Platform::LayoutFields& fields) override;

    LawProposalControl* lawControl() const { return _lawControl; }
    DiplomacyProposalControl* diplomacyControl() const { return _diplomacyControl; }
    SignatureControl* signatureControl() const { return _signatureControl; }
    DiplomacyStampControl* diplomacyStampControl() const { return _diplomacyStampControl; }
    Platform::Animator* animator() const { return _animator; }
    const MainControls& mainControls() const { return _mainControls; }
    const std::string& currentContentId() const { return _currentContentId; }
    bool canSave() const { return _canSave; }

    // Exactly the bad lines were vetoed, over every reading of the bill.
    static bool IsSignedCorrectly(const BillTaskContent& bill, const BillTaskState& state);

protected:
    void Awake() override;

private:
    // Which dismissal the okay button should start. None makes a press do nothing.
    enum class OkayAction { None, Approval, Veto };

    void ShowMailbox();
    void UpdateUnread();
    void TakeNextPaper();
    void OpenBill();
    void OpenDiplomacy();
    void HandleThumbs();
    void UpdateSignatureButtons();
    void HandleSignClick();
    void HandleVetoClick();
    void HandleDelegate(bool president);
    void HandleOkay();
    void MarkVetoedPolicies();
    void DismissPaper();
    void ShowVerdict(const BillFeedback::Line& line);
    void ShowApprovalChange(int change);
    void HideVerdict();
    void SendStatistics();
    void SetFlag(const char* name, bool value);
    void SetInteger(const char* name, int value);
    void SetTrigger(const char* name);
    void SetMailboxButtonsLive(bool live);
    const BillTaskContent* CurrentBill() const;
    BillTaskState* CurrentBillState() const;

    Platform::Routine OpenWhenPaperArrives(bool bill);
    Platform::Routine BillTutorialRoutine();
    Platform::Routine FeedbackRoutine(bool signing);
    Platform::Routine ApprovalDismissRoutine();
    Platform::Routine VetoDismissRoutine();
    Platform::Routine DelegateRoutine();
    Platform::Routine DismissRoutine();

    Platform::Text* _textName = nullptr;
    Platform::Text* _textDescription = nullptr;
    Platform::Animator* _animator = nullptr;
    MainControls _mainControls;
    Platform::Node* _papersContainer = nullptr;
    Platform::Text* _mailCount = nullptr;
    Platform::Node* _mailCountPanel = nullptr;
    Platform::Node* _verdict = nullptr;
    Platform::Text* _verdictTitle = nullptr;
    Platform::Text* _verdictLine = nullptr;
    Platform::Node* _verdictMark = nullptr;
    Platform::Text* _verdictWhy = nullptr;
    Platform::Text* _verdictGain = nullptr;
    Platform::Text* _verdictLoss = nullptr;
    // Seconds each line's approval change stays up before the next line is judged; the layout may
    // override it.
    float _feedbackBannerInterval = 2.0f;
    // Seconds between a verdict appearing and the approval rating moving; the layout may override
    // it.
    float _feedbackMeterDelay = 1.0f;
    LawProposalControl* _lawControl = nullptr;
    DiplomacyProposalControl* _diplomacyControl = nullptr;
    SignatureControl* _signatureControl = nullptr;
    DiplomacyStampControl* _diplomacyStampControl = nullptr;
    // Set when a paper is dequeued and kept through its dismissal. The routines look up content
    // and state by it after their waits, so it must not change while a paper is on the desk.
    std::string _currentContentId;
    // The lines the paper showed struck out when it was opened; they are never judged again.
    std::vector<std::string> _struckThrough;
    // True whenever no bill is open for judging: before the first paper, in the mailbox view and
    // from the sign or veto click onwards.
    bool _ignoreThumbs = true;
    // True once a paper has been taken during this visit; passed to LeaveBuilding, and a condition
    // for sending statistics.
    bool _canSave = false;
    // Handshake between the ShowFeedback callback, which raises it, and FeedbackRoutine, which
    // clears it before each line and waits for it.
    bool _showNextFeedback = false;
    OkayAction _okayAction = OkayAction::None;

    std::vector<Platform::Subscription> _subscriptions;
    // Held apart from the other subscriptions because it is made on demand in DismissRoutine and
    // reset when it fires.
    Platform::Subscription _queueFullNotice;
    // Handle of the latest main step; each new step overwrites it. The tutorial routine isn't
    // stored here.
    Platform::RoutineHandle _sequence;
};
