#pragma once

#include "platform/event/Subscription.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/Component.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The game's side of the partner platform's hosting page: it calls named page functions and the
// page answers by calling the methods below by name. One request at a time; only the handshake
// times out. Where no page hosts the game, nothing is ever enabled.
class LumenpadConnector : public Platform::Component {
public:
    using Callback = std::function<void()>;

    inline static LumenpadConnector* instance = nullptr;

    // What GetSaves delivers when the player has no save, and what NewGame stores.
    inline static const std::string EMPTY_SAVE = "{ \"empty\":\"true\" }";
    static constexpr float INIT_TIMEOUT_SECONDS = 3;

    LumenpadConnector();
    ~LumenpadConnector() override;

    bool isInitialized() const { return _isInitialized; }
    bool isEnabled() const { return _isEnabled; }
    bool isLoggedIn() const { return _isLoggedIn; }
    const std::optional<std::string>& loadedSaveData() const { return _loadedSaveData; }
    bool hasSave() const;
    bool isRequestInProgress() const { return _requestInProgress; }

    void Init(Callback onSuccess, Callback onFailure);
    void Login(Callback onSuccess, Callback onFailure);
    void GetSaves(Callback onSuccess, Callback onFailure);
    void Save(const std::string& data, Callback onSuccess, Callback onFailure);
    void NewGame(Callback onSuccess, Callback onFailure);
    void Logout() { _isLoggedIn = false; }

    // Answers of the page.
    void Init_Success(const std::string& enabled);
    void Login_Success();
    void Login_Failure();
    void GetSaves_Success(const std::string& data);
    void GetSaves_Failure();
    void Save_Success() { CompleteSuccess(); }
    void Save_Failure() { CompleteFailure(); }
    void NewGame_Success() { CompleteSuccess(); }
    void NewGame_Failure() { CompleteFailure(); }

protected:
    void Awake() override;

private:
    bool SendRequest(const std::string& function, const std::string& argument, bool needsLogin,
                     Callback onSuccess, Callback onFailure);
    void CallPage(const std::string& function, const std::string& argument);
    void CompleteSuccess();
    void CompleteFailure();
    Platform::Routine InitTimeout();
    void ExposeAnswers();

    bool _isInitialized = false;
    bool _isEnabled = false;
    bool _isLoggedIn = false;
    std::optional<std::string> _loadedSaveData;
    bool _requestInProgress = false;
    Callback _onSuccessCallback;
    Callback _onFailureCallback;
    Platform::RoutineHandle _initTimeout;
    std::vector<Platform::Subscription> _answers;
};
