#pragma once

#include "platform/event/Event.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/service/HttpClient.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The game's client of the Tarrow web service: configuration, connection, login, saved games,
// heartbeat, statistics and the final score. Every method call is a signed JSON POST; one is on
// the wire at a time and the others wait in arrival order. Replies are never trusted to be
// well-formed: anything unexpected ends in the failure callback.
class WebManager : public Platform::Component {
public:
    using Callback = std::function<void()>;
    using Args = nlohmann::ordered_json;

    struct StatDef {
        enum class Type { Count = 0, Enum = 1, Serializable = 2 };
        std::string name;
        Type type = Type::Count;

        friend bool operator==(const StatDef&, const StatDef&) = default;
    };

    struct Stat {
        std::string adminName;
        // "count", "enum" or "serializable".
        std::string statType;
        // The service's id; "-1" until registered.
        std::string sid = "-1";
    };

    struct Request {
        std::string methodName;
        std::function<void(const std::string& reply)> successDelegate;
        std::function<void(const std::string& error)> failDelegate;
        Args args = Args::object();
        Callback notifySuccess;
        Callback notifyFailure;
    };

    inline static WebManager* instance = nullptr;

    // The id the service gives the fixed "completed" statistic of tracking.completeGame.
    inline static const std::string COMPLETED_STAT_SID = "58";

    WebManager();
    ~WebManager() override;

    Platform::Event<> onConnected;
    Platform::Event<> onDisconnected;
    Platform::Event<> onLogin;
    Platform::Event<> onLogout;

    // Read by the save manager's target rule; a partner-hosted build may clear it.
    bool displayLoginPromo() const { return _displayLoginPromo; }
    void setDisplayLoginPromo(bool value) { _displayLoginPromo = value; }
    bool isVerified() const { return _isVerified; }
    bool isConnected() const { return _isConnected; }
    // Raises onConnected or onDisconnected when the value changes.
    void setIsConnected(bool value);
    bool isLoggedIn() const { return _uid != 0; }
    bool hasSave() const { return _gsid != -1; }
    bool hasLoadedSaveData() const { return _loadedSave.has_value(); }
    const std::optional<std::string>& loadedSaveData() const { return _loadedSave; }
    int uid() const { return _uid; }
    int gsid() const { return _gsid; }
    int psid() const { return _psid; }
    const std::string& sessionKey() const { return _sessionKey; }
    const std::string& displayNameKey() const { return _displayNameKey; }
    bool isRequestInProgress() const { return _requestInProgress; }
    bool areStatsRegistered() const { return _areStatsRegistered; }
    bool isHeartbeatRunning() const { return _heartbeat.running(); }
    const std::map<std::string, Stat>& stats() const { return _stats; }
    void setHeartbeatInterval(int seconds) { _heartbeatInterval = seconds; }

    // The configuration file WebConfig.json of the read-only data folder: the service address,
    // cookie and domain names, the key requests are signed with and the statistics reported.
    void LoadConfig(Callback onSuccess, Callback onFailure);
    void Connect(Callback onSuccess, Callback onFailure);
    void Disconnect();
    void Login(const std::string& username, const std::string& password, Callback onSuccess,
               Callback onFailure);
    void Logout();

    void StartHeartbeat();
    void StopHeartbeat();
    void Heartbeat(Callback onSuccess, Callback onFailure);

    void RegisterStats(Callback onSuccess, Callback onFailure);
    void SetStat(const std::string& name, const std::string& value);
    void CommitStats(Callback onSuccess, Callback onFailure);

    void CheckForSaves(Callback onSuccess, Callback onFailure);
    void StartNewGame(Callback onSuccess, Callback onFailure);
    void ResumeGame(Callback onSuccess, Callback onFailure);
    void SaveGame(const std::string& data, Callback onSuccess, Callback onFailure);
    void CompleteGame(double score, Callback onSuccess, Callback onFailure);

private:
    struct PendingStat {
        std::string name;
        std::string sid;
        std::string value;
    };

    // Method calls.
    void CallMethod(Request request);
    void Send(Request request);
    // False (with the failure reported at once) when a method that needs the connection has none.
    bool RequireConnection(const std::string& methodName, const Callback& onFailure) const;
    void ReportSuccess();
    void ReportFailure();
    void SendNext();
    std::string MethodUrl(const std::string& methodName) const;
    std::string Timestamp() const;
    Platform::HttpHeaders JsonHeaders() const;

    // Connection.
    void HandleConnectReply(const Platform::HttpResponse& response);
    void HandleLoginReply(const std::string& reply);
    // A lost connection: logs it, signs the user out of this run and marks the client disconnected.
    void LoseConnection(const std::string& error);
    void ReportConfigOrConnect(bool success);
    bool ApplyConfig(const std::string& text, std::string& error);
    void BuildStats();

    // Tracking replies.
    void HandleRegisterStatsReply(const std::string& reply);
    void HandleListSavesReply(const std::string& reply);
    void HandleStartGameReply(const std::string& reply);
    void HandleResumeGameReply(const std::string& reply);
    void HandleSaveStatsReply(const std::string& reply, const std::vector<PendingStat>& sent);
    Args StatsBody(const std::vector<PendingStat>& pending) const;
    Platform::Routine HeartbeatRoutine();

    // Configuration.
    int _heartbeatInterval = 30;
    std::string _gameVersion = "1.0";
    int _serialVersion = 1;
    std::string _apiKey;
    std::string _sessionKey = "session";
    std::string _displayNameKey = "player";
    std::vector<StatDef> _statDefinitions;

    // State.
    bool _displayLoginPromo = true;
    bool _isVerified = false;
    bool _isConnected = false;
    std::string _cookie;
    std::string _domain;
    std::string _url;
    std::string _sessid;
    int _uid = 0;
    int _gsid = -1;
    int _psid = -1;
    std::optional<std::string> _loadedSave;
    Callback _methodSuccessCallback;
    Callback _methodFailureCallback;
    std::map<std::string, Stat> _stats;
    std::vector<PendingStat> _commitStats;
    bool _requestInProgress = false;
    std::string _previousRequest;
    bool _areStatsRegistered = false;
    std::deque<Request> _requestQueue;
    std::optional<Platform::HttpClient::RequestId> _wireRequest;

    // The configuration read and the connect request keep their own callbacks, so that they can
    // never take over those of a method call on the wire.
    Callback _connectSuccessCallback;
    Callback _connectFailureCallback;
    std::optional<Platform::HttpClient::RequestId> _connectRequest;

    Platform::RoutineHandle _heartbeat;
};
