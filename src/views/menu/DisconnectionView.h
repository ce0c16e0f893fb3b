#pragma once

#include "platform/event/Subscription.h"
#include "platform/routine/Routine.h"
#include "platform/scene/ComponentName.h"
#include "platform/view/BaseView.h"

#include <functional>
#include <string>

namespace Platform {
class Button;
class Node;
class Text;
} // namespace Platform

// The modal "retry or log out" dialog after a failed remote operation. Outside a game a retry hands
// straight back to the caller; in a game it keeps the turn clock stopped, tries one heartbeat and
// shows the "attempting" panel for at least three seconds.
class DisconnectionView : public Platform::BaseView {
    FT_COMPONENT(DisconnectionView)

public:
    using Callback = std::function<void()>;

    static constexpr float RETRY_DELAY = 3;

    using BaseView::Show;
    void Show(Callback onSuccess, Callback onFailure, const std::string& confirmText,
              const std::string& cancelText, const std::string& messageText);

    bool inGame() const { return _inGame; }
    bool wasGameActive() const { return _wasGameActive; }

protected:
    void Awake() override;

private:
    void OnConfirm();
    void OnCancel();
    void SetButtonsUsable(bool usable);
    void WatchTimer();
    void StopWatchingTimer();
    void FinishRetry();
    Platform::Routine RetryDelay();

    Platform::Button* _buttonConfirm = nullptr;
    Platform::Button* _buttonCancel = nullptr;
    Platform::Text* _textMessage = nullptr;
    Platform::Text* _textConfirm = nullptr;
    Platform::Text* _textCancel = nullptr;
    Platform::Node* _message = nullptr;
    Platform::Node* _reconnectFail = nullptr;
    Platform::Node* _attempting = nullptr;
    bool _wasGameActive = false;
    bool _delayComplete = false;
    bool _heartbeatComplete = false;
    bool _hearbeatSuccess = false;
    bool _inGame = false;
    Callback _onSuccess;
    Callback _onFailure;

    Platform::Subscription _confirmClick;
    Platform::Subscription _cancelClick;
    Platform::Subscription _timerStarted;
};
