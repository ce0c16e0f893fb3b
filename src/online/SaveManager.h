#pragma once

#include "platform/event/Subscription.h"
#include "platform/scene/Component.h"

#include <functional>
#include <memory>
#include <string>

class GameSession;

// Decides where the running game is stored and restored: the web service for a signed-in user,
// the partner host for a partner-hosted player, or a local slot of the preference store. Each
// operation reports through exactly one of its callbacks; a call made while another operation is
// under way is refused with a logged error and reports nothing.
class SaveManager : public Platform::Component {
public:
    using Callback = std::function<void()>;

    // The game controller lives in a layer above; it hands over what saving needs from it.
    struct GameHooks {
        // The game's current session.
        std::function<GameSession*()> session;
        // Makes another session the game's session.
        std::function<void(std::unique_ptr<GameSession>)> setSession;
        // Brings the session's play time up to date.
        std::function<void()> updatePlaytime;
    };

    inline static SaveManager* instance = nullptr;

    inline static const std::string ANONYMOUS_USER_KEY = "anon";
    inline static const std::string LOGGED_IN_USER_KEY = "user";

    SaveManager();
    ~SaveManager() override;

    void setGameHooks(GameHooks hooks) { _hooks = std::move(hooks); }

    bool hasSave() const;
    bool isBusy() const { return _isBusy; }

    void NewGame(Callback onSuccess, Callback onFailure);
    void LoadGame(Callback onSuccess, Callback onFailure);
    void SaveGame(Callback onSuccess, Callback onFailure);
    void ClearGame(Callback onSuccess, Callback onFailure);

protected:
    void Awake() override;

private:
    enum class Target { Web, Partner, Local };

    Target ChooseTarget() const;
    // False, with the error logged, when another operation is under way.
    bool Begin(const char* operation, Callback onSuccess, Callback onFailure);
    void ReportSuccess();
    void ReportFailure();
    void SubscribeToWebManager();
    GameSession* RunningSession() const;

    // Clearing a remote game is done by starting a new one.
    void StartRemoteGame(Target target, const std::string& operation, const std::string& startingText);
    void LoadLocal();
    void LoadPartner();
    void ReconcileRemote();
    bool WriteSlot(const std::string& key, const std::string& text);

    bool _isBusy = false;
    bool _wasLoggedIn = false;
    Callback _callbackOnSuccess;
    Callback _callbackOnFailure;
    GameHooks _hooks;
    Platform::Subscription _loginSubscription;
    Platform::Subscription _logoutSubscription;
};
