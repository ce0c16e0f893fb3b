/*
 * Asks the player to retry or log out, and reports the outcome through the two callbacks given to
 * Show. In a game, Show stops the turn clock and WatchTimer keeps it stopped until
 * StopWatchingTimer. A retry there starts a delay and a heartbeat side by side; both end in
 * FinishRetry, which closes the dialog or offers the buttons again. Cancelling logs out of both
 * online services before the failure callback runs.
 */
#include "views/menu/DisconnectionView.h"

#include "flow/Game.h"
#include "online/LumenpadConnector.h"
#include "online/WebManager.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/view/ViewManager.h"
#include "views/map/GameplayView.h"

void DisconnectionView::Awake() {
    _buttonConfirm = Bind<Platform::Button>("Panel/Buttons/Confirm");
    _buttonCancel = Bind<Platform::Button>("Panel/Buttons/Cancel");
    _textConfirm = Bind<Platform::Text>("Panel/Buttons/Confirm/Label");
    _textCancel = Bind<Platform::Text>("Panel/Buttons/Cancel/Label");
    _textMessage = Bind<Platform::Text>("Panel/Message/Text");
    _message = BindNode("Panel/Message");
    _reconnectFail = BindNode("Panel/ReconnectFail");
    _attempting = BindNode("Panel/Attempting");
    _confirmClick = _buttonConfirm->onClick.Subscribe([this] { OnConfirm(); });
    _cancelClick = _buttonCancel->onClick.Subscribe([this] { OnCancel(); });
}

void DisconnectionView::Show(Callback onSuccess, Callback onFailure, const std::string& confirmText,
                             const std::string& cancelText, const std::string& messageText) {
    // When the base view refuses to show, the new callbacks and texts are dropped and the turn
    // clock is left alone.
    if (!BaseView::Show()) {
        return;
    }
    _onSuccess = std::move(onSuccess);
    _onFailure = std::move(onFailure);
    // Read once here, so confirm and cancel follow the same branch for this showing even if the
    // gameplay view is unloaded meanwhile.
    _inGame = Platform::ViewManager::instance != nullptr &&
              Platform::ViewManager::instance->IsLoaded(GameplayView::componentName);
    _textConfirm->setText(confirmText);
    _textCancel->setText(cancelText);
    _textMessage->setText(messageText);
    _message->SetActive(true);
    _reconnectFail->SetActive(false);
    _attempting->SetActive(false);
    SetButtonsUsable(true);
    if (_inGame && Game::instance != nullptr) {
        // Read before Stop, as it decides whether the clock runs again afterwards.
        _wasGameActive = Game::instance->turnTimer().active();
        Game::instance->turnTimer().Stop();
        WatchTimer();
    }
}

// Stops the clock again whenever something starts it behind the dialog, and remembers that it
// should run once the dialog is done. The caller must have checked Game::instance.
void DisconnectionView::WatchTimer() {
    _timerStarted = Game::instance->turnTimer().onStart.Subscribe([this](Utils::Timer& timer) {
        timer.Stop();
        _wasGameActive = true;
    });
}

void DisconnectionView::StopWatchingTimer() {
    // Dropped before Start, or the handler from WatchTimer would stop the clock again at once.
    _timerStarted = {};
    if (_wasGameActive && Game::instance != nullptr) {
        Game::instance->turnTimer().Start();
    }
}

void DisconnectionView::OnCancel() {
    if (_inGame) {
        StopWatchingTimer();
    }
    SetButtonsUsable(false);
    if (WebManager::instance != nullptr) {
        WebManager::instance->Logout();
    }
    if (LumenpadConnector::instance != nullptr) {
        LumenpadConnector::instance->Logout();
    }
    Hide();
    if (_onFailure) {
        _onFailure();
    }
}

void DisconnectionView::OnConfirm() {
    _message->SetActive(false);
    _reconnectFail->SetActive(false);
    _attempting->SetActive(true);
    // Cleared for each attempt, since a failed one enables the buttons and lets confirm run again.
    _hearbeatSuccess = false;
    _delayComplete = false;
    _heartbeatComplete = false;
    SetButtonsUsable(false);
    if (!_inGame) {
        Hide();
        if (_onSuccess) {
            _onSuccess();
        }
        return;
    }
    StartRoutine(RetryDelay());
    WebManager* web = WebManager::instance;
    if (web == nullptr || web->isRequestInProgress()) {
        // A heartbeat asked for while another call is on the wire never answers: count it as failed.
        _heartbeatComplete = true;
        // _hearbeatSuccess is still false, so the failure panel appears when RetryDelay is over.
        return;
    }
    const auto report = WhileAlive([this](bool success) {
        _hearbeatSuccess = success;
        _heartbeatComplete = true;
        FinishRetry();
    });
    web->Heartbeat([report] { report(true); }, [report] { report(false); });
}

Platform::Routine DisconnectionView::RetryDelay() {
    Platform::WaitSeconds delay(RETRY_DELAY);
    co_await std::move(delay);
    _delayComplete = true;
    FinishRetry();
}

// Runs after the delay and after the heartbeat's answer; whichever comes later passes the check.
// An answer after 0.4 seconds waits for the delay at 3, while one after 5 seconds finishes the
// attempt itself.
void DisconnectionView::FinishRetry() {
    if (!_delayComplete || !_heartbeatComplete) {
        return;
    }
    if (_hearbeatSuccess) {
        if (WebManager::instance != nullptr) {
            WebManager::instance->StartHeartbeat();
        }
        StopWatchingTimer();
        Hide();
        if (_onSuccess) {
            _onSuccess();
        }
        return;
    }
    // The clock stays stopped and the callbacks stay stored, so the player can try again or
    // cancel.
    _attempting->SetActive(false);
    _reconnectFail->SetActive(true);
    _message->SetActive(false);
    SetButtonsUsable(true);
}

void DisconnectionView::SetButtonsUsable(bool usable) {
    _buttonConfirm->setInteractable(usable);
    _buttonCancel->setInteractable(usable);
}
