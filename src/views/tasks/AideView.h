#pragma once

#include "flow/AideChannel.h"
#include "flow/AideMessage.h"
#include "platform/event/Subscription.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/ComponentName.h"
#include "platform/view/BaseView.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class AideMilitaryMessage;
class AidePeaceMessage;
class AideTextMessage;
class AideWarMessage;
class MilitaryContentControl;
class PeaceContentControl;
class SignatureControl;
class SpeechBubbleControl;
class WarContentControl;

namespace Platform {
class Animator;
class Button;
class Node;
} // namespace Platform

// The aide who comes up over the map to comment, teach and hand over the papers of military
// requests, wars and peace. Messages that cannot be shown at once wait in a queue; while one is up
// the turn clock is paused.
class AideView : public Platform::BaseView, public AideChannel {
    FT_COMPONENT(AideView)

public:
    AideView() = default;
    ~AideView() override;

    using BaseView::Show;
    bool Show(std::unique_ptr<AideMessage> message) override;
    bool Hide() override;
    bool visible() const override { return BaseView::visible(); }
    int queuedMessageCount() const override { return static_cast<int>(_queuedMessages.size()); }

    // The walking avatar plugs in here: whether it is about to arrive (a message then waits), and
    // its new destination (a waiting message then gets its chance).
    void setNearDestinationCheck(std::function<bool()> check) { _isNearDestination = std::move(check); }
    void HandleNewDestination() { ShowNextQueued(); }

    bool canShowMessage() const { return _canShowMessage; }
    const AideMessage* currentMessage() const { return _current.get(); }
    SpeechBubbleControl* speechBubble() const { return _speechBubble; }
    Platform::Animator* animator() const { return _animator; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<AideMessage> NextValidMessage();
    void ShowNextQueued();
    void HandleMessage(std::unique_ptr<AideMessage> message);
    void ShowText(const AideTextMessage& message);
    void ShowMilitary(const AideMilitaryMessage& message);
    void ShowWar(const AideWarMessage& message);
    void ShowPeace();
    void ShowFace(AideMessage::Expression expression);
    void HidePapers();
    void BindClose(void (AideView::*handler)());
    // The bubble speaks the keys, then `then` runs.
    void Say(const std::vector<std::string>& keys, std::function<void()> then);
    void HandleMilitaryClose();
    void HandlePeaceClose();
    void HandleSignComplete();
    void HandleVetoComplete();
    void BeginWar();
    void SetFlag(const char* name, bool value);
    void Swish();

    void SubscribeToTimer();
    void UnsubscribeFromTimer();
    void HandleTimerStopped();
    void HandleTimerStarted();

    Platform::Routine MilitaryCloseRoutine();
    Platform::Routine SignedRoutine();
    Platform::Routine VetoedRoutine();
    Platform::Routine HideRoutine();

    Platform::Animator* _animator = nullptr;
    Platform::Button* _buttonClose = nullptr;
    SpeechBubbleControl* _speechBubble = nullptr;
    Platform::Node* _portraitNeutral = nullptr;
    Platform::Node* _portraitDisappointed = nullptr;
    MilitaryContentControl* _militaryControl = nullptr;
    WarContentControl* _warControl = nullptr;
    PeaceContentControl* _peaceControl = nullptr;
    SignatureControl* _signatureControl = nullptr;

    std::unique_ptr<AideMessage> _current;
    std::deque<std::unique_ptr<AideMessage>> _queuedMessages;
    std::function<bool()> _isNearDestination;
    bool _canShowMessage = true;
    bool _timeWasPaused = false;
    bool _hiding = false;

    std::vector<Platform::Subscription> _timerSubscriptions;
    Platform::Subscription _closeClick;
    Platform::Subscription _signComplete;
    Platform::Subscription _vetoComplete;
    Platform::Subscription _hidden;
    Platform::RoutineHandle _sequence;
};
