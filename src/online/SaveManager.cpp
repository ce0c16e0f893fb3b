/*
 * Saves, loads, starts and clears the game, using the player's web account, the partner host or
 * local slots. An operation claims the manager through Begin and gives it up in ReportSuccess or
 * ReportFailure, so only one runs at a time, even while a remote answer is awaited. One local slot
 * serves anonymous play; the other holds a copy of a logged-in user's game, which ReconcileRemote
 * weighs against the server's save on loading. The running session is reached through _hooks.
 */
#include "online/SaveManager.h"

#include "core/GameSession.h"
#include "online/LumenpadConnector.h"
#include "online/WebManager.h"
#include "platform/scene/Engine.h"
#include "platform/service/LocalDateTime.h"
#include "platform/service/Log.h"
#include "platform/service/PreferenceStore.h"
#include "platform/service/Services.h"

using Platform::Log;

namespace {

Platform::PreferenceStore* Store() {
    return Platform::Services::current().preferences;
}

// Takes the engine's clock while an engine exists and the system clock otherwise. The text ends up
// in the save as its time stamp, which ReconcileRemote later parses and compares.
std::string LocalNowText() {
    const auto now = Platform::Engine::instance ? Platform::Engine::instance->time().localNow()
                                                : Platform::LocalDateTime::Now();
    return now.ToString();
}

std::optional<std::string> ReadSlot(const std::string& key) {
    auto* store = Store();
    return store ? store->Get(key) : std::nullopt;
}

void DeleteSlot(const std::string& key) {
    if (auto* store = Store()) {
        store->Delete(key);
        store->Flush();
    }
}

void Call(const SaveManager::Callback& callback) {
    if (callback) {
        callback();
    }
}

} // namespace

SaveManager::SaveManager() {
    instance = this;
    SubscribeToWebManager();
}

SaveManager::~SaveManager() {
    if (instance == this) {
        instance = nullptr;
    }
}

void SaveManager::Awake() {
    // The constructor can subscribe only if the WebManager already exists. This second attempt
    // covers a WebManager created between the two calls, and the check avoids replacing
    // subscriptions that are already active.
    if (!_loginSubscription.active()) {
        SubscribeToWebManager();
    }
}

void SaveManager::SubscribeToWebManager() {
    if (WebManager::instance == nullptr) {
        return;
    }
    _loginSubscription = WebManager::instance->onLogin.Subscribe([this] { _wasLoggedIn = true; });
    _logoutSubscription = WebManager::instance->onLogout.Subscribe([this] { _wasLoggedIn = false; });
}

// Logs the missing session itself, so callers only have to end their operation with ReportFailure.
GameSession* SaveManager::RunningSession() const {
    GameSession* session = _hooks.session ? _hooks.session() : nullptr;
    if (session == nullptr) {
        Log::Error("SaveManager: no game session is attached.");
    }
    return session;
}

// The web account comes first. The partner host counts only when a WebManager exists and shows no
// login promotion. A result of Web or Partner also guarantees that the matching instance is not
// null, which is why callers use it without checking again.
SaveManager::Target SaveManager::ChooseTarget() const {
    const WebManager* web = WebManager::instance;
    if (web != nullptr && web->isLoggedIn()) {
        return Target::Web;
    }
    const LumenpadConnector* partner = LumenpadConnector::instance;
    if (partner != nullptr && partner->isLoggedIn() && web != nullptr && !web->displayLoginPromo()) {
        return Target::Partner;
    }
    return Target::Local;
}

bool SaveManager::hasSave() const {
    switch (ChooseTarget()) {
    case Target::Web:
        return WebManager::instance->hasSave();
    case Target::Partner:
        return LumenpadConnector::instance->hasSave();
    case Target::Local:
        break;
    }
    // Only the anonymous slot counts here; a copy left in the logged-in slot does not make a local
    // save.
    const auto* store = Store();
    return store != nullptr && store->Has(ANONYMOUS_USER_KEY);
}

bool SaveManager::Begin(const char* operation, Callback onSuccess, Callback onFailure) {
    // A caller refused here gets only the log entry: neither of its callbacks runs, and those of
    // the running operation stay untouched.
    if (_isBusy) {
        Log::Error(std::string("SaveManager.") + operation + ": Busy!");
        return false;
    }
    _isBusy = true;
    _callbackOnSuccess = std::move(onSuccess);
    _callbackOnFailure = std::move(onFailure);
    return true;
}

void SaveManager::ReportSuccess() {
    // The manager is free and both callbacks are cleared before the callback runs, so it can start
    // the next operation, for example a save right after a load. If the flag were cleared later,
    // Begin would refuse that operation as busy.
    _isBusy = false;
    Callback callback = std::move(_callbackOnSuccess);
    _callbackOnSuccess = nullptr;
    _callbackOnFailure = nullptr;
    Call(callback);
}

void SaveManager::ReportFailure() {
    _isBusy = false;
    Callback callback = std::move(_callbackOnFailure);
    _callbackOnSuccess = nullptr;
    _callbackOnFailure = nullptr;
    Call(callback);
}

// new game and clearing

void SaveManager::NewGame(Callback onSuccess, Callback onFailure) {
    if (!Begin("NewGame", std::move(onSuccess), std::move(onFailure))) {
        return;
    }
    GameSession* session = RunningSession();
    if (session == nullptr) {
        ReportFailure();
        return;
    }
    // The mute setting is carried across Reset, so a new game keeps the player's choice of sound.
    const bool muted = session->muted();
    session->Reset();
    session->setMuted(muted);
    const Target target = ChooseTarget();
    if (target == Target::Local) {
        DeleteSlot(ANONYMOUS_USER_KEY);
        Log::Info("SaveManager.NewGame: Started new local game.");
        ReportSuccess();
        return;
    }
    StartRemoteGame(target, "NewGame",
                    target == Target::Web ? "Starting new remote Tarrow game..."
                                          : "Starting new remote Lumenpad game...");
}

void SaveManager::ClearGame(Callback onSuccess, Callback onFailure) {
    if (!Begin("ClearGame", std::move(onSuccess), std::move(onFailure))) {
        return;
    }
    // Unlike NewGame, this leaves the running session alone and touches only what is stored.
    const Target target = ChooseTarget();
    if (target == Target::Local) {
        DeleteSlot(ANONYMOUS_USER_KEY);
        Log::Info("SaveManager.ClearGame: Cleared local game.");
        ReportSuccess();
        return;
    }
    StartRemoteGame(target, "ClearGame",
                    target == Target::Web ? "Clearing remote Tarrow game..."
                                          : "Clearing remote Lumenpad game...");
}

void SaveManager::StartRemoteGame(Target target, const std::string& operation,
                                  const std::string& startingText) {
    const bool clearing = operation == "ClearGame";
    const std::string prefix = "SaveManager." + operation + ": ";
    const std::string doneText = clearing ? "Cleared remote game." : "New remote game started.";
    const std::string failedText =
        clearing ? "Failed to clear remote game." : "Failed to start new remote game.";
    // The texts are captured by value because the answer may come after this method has returned
    // and its local strings are gone.
    const auto onStarted = [this, prefix, doneText] {
        Log::Info(prefix + doneText);
        ReportSuccess();
    };
    const auto onFailed = [this, prefix, failedText] {
        Log::Error(prefix + failedText);
        ReportFailure();
    };

    // The local copy belongs to the game being replaced. If it stayed, ReconcileRemote could later
    // prefer it to the new remote game, for instance when the remote save has no readable time.
    DeleteSlot(LOGGED_IN_USER_KEY);
    Log::Info(prefix + startingText);
    if (target == Target::Web) {
        WebManager::instance->StartNewGame(onStarted, onFailed);
        return;
    }
    // The Partner target implies a connector that is logged in, so of the three reasons
    // SendRequest has to refuse, only the two tested below remain.
    LumenpadConnector* partner = LumenpadConnector::instance;
    // The connector drops a request it cannot take without answering; failing here keeps this
    // manager from waiting for an answer that never comes.
    if (partner->isRequestInProgress() || !partner->isEnabled()) {
        Log::Error(prefix + "the partner host is not ready for a request.");
        onFailed();
        return;
    }
    partner->NewGame(onStarted, onFailed);
}

// loading

void SaveManager::LoadGame(Callback onSuccess, Callback onFailure) {
    if (!Begin("LoadGame", std::move(onSuccess), std::move(onFailure))) {
        return;
    }
    switch (ChooseTarget()) {
    case Target::Web:
        if (!WebManager::instance->hasSave()) {
            Log::Error("SaveManager.Load: There is no remote Tarrow save to load!");
            ReportFailure();
            return;
        }
        // Success here only means that the remote data has arrived; the operation stays open until
        // ReconcileRemote has chosen between it and the local copy.
        WebManager::instance->ResumeGame([this] { ReconcileRemote(); },
                                         [this] {
                                             Log::Error("SaveManager.Load: Failed to load remote game!");
                                             ReportFailure();
                                         });
        return;
    case Target::Partner:
        LoadPartner();
        return;
    case Target::Local:
        LoadLocal();
        return;
    }
}

void SaveManager::LoadLocal() {
    GameSession* session = RunningSession();
    if (session == nullptr) {
        ReportFailure();
        return;
    }
    const auto text = ReadSlot(ANONYMOUS_USER_KEY);
    session->Reset();
    if (!session->Load(text.value_or(""))) {
        // The slot stays as it is: a damaged save is never thrown away here.
        Log::Error(text ? "SaveManager.Load: The local save in slot '" + ANONYMOUS_USER_KEY +
                              "' could not be read."
                        : "SaveManager.Load: There is no local save to load!");
        ReportFailure();
        return;
    }
    Log::Info("SaveManager.Load: Local game loaded.");
    ReportSuccess();
}

void SaveManager::LoadPartner() {
    const LumenpadConnector* partner = LumenpadConnector::instance;
    // No request is sent: the data comes from an earlier GetSaves, which must have succeeded
    // before this. A true hasSave also guarantees that the optional read below holds a value.
    if (!partner->hasSave()) {
        Log::Error("SaveManager.Load: There is no remote Lumenpad save to load!");
        ReportFailure();
        return;
    }
    GameSession* session = RunningSession();
    if (session == nullptr) {
        ReportFailure();
        return;
    }
    session->Reset();
    if (!session->Load(*partner->loadedSaveData())) {
        Log::Error("SaveManager.Load: Failed to load remote game!");
        ReportFailure();
        return;
    }
    Log::Info("SaveManager.Load: Successfully loaded remote Lumenpad game!");
    ReportSuccess();
}

void SaveManager::ReconcileRemote() {
    GameSession* session = RunningSession();
    if (session == nullptr) {
        ReportFailure();
        return;
    }
    const WebManager& web = *WebManager::instance;
    session->Reset();
    // An unreadable remote save does not end the load yet, because the local copy of the same user
    // may still take its place.
    const bool remoteLoaded = web.loadedSaveData() && session->Load(*web.loadedSaveData());
    if (!remoteLoaded) {
        Log::Error("SaveManager.Load: The remote save could not be read.");
    }

    const auto localText = ReadSlot(LOGGED_IN_USER_KEY);
    // The copy is read into a session of its own, so the remote game stays intact in the running
    // one until the choice is made.
    auto local = std::make_unique<GameSession>();
    const bool localLoaded = localText && local->Load(*localText);
    if (localText && !localLoaded) {
        Log::Warning("SaveManager.LoadGame: The local copy in slot '" + LOGGED_IN_USER_KEY +
                     "' could not be read; it is left as it is.");
    }
    if (!localLoaded) {
        if (!remoteLoaded) {
            Log::Error("SaveManager.Load: Failed to load remote game!");
            ReportFailure();
            return;
        }
        Log::Info("SaveManager.Load: Remote Tarrow game loaded.");
        ReportSuccess();
        return;
    }

    Log::Info("SaveManager.LoadGame: LOCAL-UID=" + std::to_string(local->uid()) +
              " | CURRENT-UID=" + std::to_string(web.uid()));
    // The slot may hold another account's game. With a copy of uid 7 and a current uid of 9, the
    // remote game is kept whatever the time stamps say, and an unreadable remote save means
    // failure.
    if (local->uid() != web.uid()) {
        if (!remoteLoaded) {
            Log::Error("SaveManager.Load: Failed to load remote game!");
            ReportFailure();
            return;
        }
        Log::Info("SaveManager.LoadGame: uid of local game does not match current user! Loaded remote game.");
        ReportSuccess();
        return;
    }

    // A time that cannot be parsed is left empty. If both saves are readable, a local copy without
    // a time loses, while one with a time beats a remote save without one. Local 10:05 against
    // remote 10:00 picks the local copy; equal times pick the remote one.
    const auto localTime = Platform::LocalDateTime::Parse(local->timeStamp());
    const auto remoteTime = remoteLoaded ? Platform::LocalDateTime::Parse(session->timeStamp())
                                         : std::optional<Platform::LocalDateTime>();
    Log::Info("SaveManager.LoadGame: LOCAL-TIME=" + (localTime ? localTime->ToString() : local->timeStamp()) +
              " | REMOTE-TIME=" + (remoteTime ? remoteTime->ToString() : session->timeStamp()));
    // A copy of the same user's game wins when the remote one is unreadable or older.
    const bool localIsNewer = !remoteLoaded || (localTime && (!remoteTime || *localTime > *remoteTime));
    // Checked before the move, since a newer local game can only take over through this hook. When
    // the remote game wins, the hook is not needed.
    if (localIsNewer && !_hooks.setSession) {
        Log::Error("SaveManager: the game's session cannot be replaced.");
        ReportFailure();
        return;
    }
    if (localIsNewer) {
        // Ownership passes to the hook and local is empty afterwards. The session pointer may
        // refer to the replaced game, so it must not be used from here on.
        _hooks.setSession(std::move(local));
        Log::Info("SaveManager.LoadGame: Local game is newer, local game loaded!");
    } else {
        Log::Info("SaveManager.Load: Remote game is newer, remote game loaded!");
    }
    ReportSuccess();
}

// saving

bool SaveManager::WriteSlot(const std::string& key, const std::string& text) {
    auto* store = Store();
    // The write counts only when Set and Flush both succeed; after a failed Set, Flush is not
    // tried.
    if (store == nullptr || !store->Set(key, text) || !store->Flush()) {
        Log::Error("SaveManager.SaveGame: The game could not be written to slot '" + key + "'.");
        return false;
    }
    return true;
}

void SaveManager::SaveGame(Callback onSuccess, Callback onFailure) {
    if (!Begin("SaveGame", std::move(onSuccess), std::move(onFailure))) {
        return;
    }
    GameSession* session = RunningSession();
    if (session == nullptr) {
        ReportFailure();
        return;
    }
    // Playtime, time stamp and uid must be brought up to date before Save builds the text, or the
    // stored game would carry old values. ReconcileRemote relies on the last two to tell whose
    // copy it has and which is newer.
    if (_hooks.updatePlaytime) {
        _hooks.updatePlaytime();
    }
    WebManager* web = WebManager::instance;
    session->setTimeStamp(LocalNowText());
    session->setUid(web != nullptr ? web->uid() : 0);
    const std::string text = session->Save();

    if (web != nullptr && web->isLoggedIn() && web->isConnected()) {
        Log::Info("SaveManager.SaveGame: User is logged in, attempting to send save to server...");
        // The copy is written before sending, so if the server cannot be reached, the next load
        // finds a local game newer than the remote one. The server's answer alone decides the
        // reported result, so the outcome of this write is not checked here.
        WriteSlot(LOGGED_IN_USER_KEY, text);
        web->SaveGame(
            text,
            [this] {
                Log::Info("SaveManager.Save: Tarrow game saved.");
                ReportSuccess();
            },
            [this] {
                Log::Error("SaveManager.Save: Failed to save Tarrow game.");
                ReportFailure();
            });
        return;
    }
    // Reached when a login was seen without a logout since, but the account cannot be used now, as
    // after a lost connection. The game goes to the logged-in slot, where ReconcileRemote can pick
    // it up after the next login, and the anonymous save is not overwritten.
    if (_wasLoggedIn) {
        if (!WriteSlot(LOGGED_IN_USER_KEY, text)) {
            ReportFailure();
            return;
        }
        Log::Info(
            "SaveManager.SaveGame: User was PREVIOUSLY logged in, saving to local slot 2 (logged in user).");
        ReportSuccess();
        return;
    }
    if (!WriteSlot(ANONYMOUS_USER_KEY, text)) {
        ReportFailure();
        return;
    }
    Log::Info("SaveManager.SaveGame: User is NOT logged in, saving to local slot 1 (anonymous user).");
    ReportSuccess();
}
