/*
 * Reports a running game to the web service: heartbeats, statistics, saved games and the final
 * score. Public methods check their preconditions, build a request and pass it to CallMethod; the
 * reply handlers parse the answer, update the members and end in ReportSuccess or ReportFailure.
 * The play session id ties these together: starting or resuming a game sets it, and heartbeats,
 * commits, saves and completion send it. To resume, CheckForSaves must first pick the save; to
 * report statistics, RegisterStats must first fetch their ids.
 */
#include "online/WebManager.h"

#include "online/WebReply.h"
#include "platform/routine/Waits.h"
#include "platform/service/Log.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

using Platform::Log;

namespace {

void Call(const WebManager::Callback& callback) {
    if (callback) {
        callback();
    }
}

// A count travels as a bare number, so only a whole decimal number can be one.
std::optional<std::int64_t> WholeNumber(const std::string& text) {
    std::int64_t number = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, number);
    // The end pointer must be reached, so "42" and "-3" pass while "4.5", "7 " and "+7" do not. A
    // number too large for 64 bits sets the error code and is refused as well.
    if (text.empty() || result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return number;
}

std::string ScoreText(double score) {
    // Whole scores are written without exponent or decimals: 1250.0 gives "1250". The limit keeps
    // the cast within 64 bits and within the range where a double holds whole numbers exactly.
    if (std::isfinite(score) && score == std::trunc(score) && std::fabs(score) < 1e15) {
        return std::to_string(static_cast<std::int64_t>(score));
    }
    char text[32];
    // Other scores keep seven significant digits, so 0.5 gives "0.5" and 1234567.8 gives
    // "1234568". The longest result of this format fits the buffer easily.
    std::snprintf(text, sizeof text, "%.7g", score);
    return text;
}

} // namespace

// heartbeat

void WebManager::StartHeartbeat() {
    // The id is set by a successful StartNewGame or ResumeGame, so one of them has to finish
    // before this call.
    if (_psid == -1) {
        Log::Error("Must have a valid psid!");
        return;
    }
    // Ends a routine that may still be running, so that calling this twice does not send double
    // beats.
    StopHeartbeat();
    _heartbeat = StartRoutine(HeartbeatRoutine());
}

void WebManager::StopHeartbeat() {
    _heartbeat.Stop();
}

Platform::Routine WebManager::HeartbeatRoutine() {
    for (;;) {
        // The wait comes first, so the first beat follows one interval after the start. The
        // interval is read anew each round, and a change takes effect with the next wait.
        co_await Platform::WaitSeconds(static_cast<float>(_heartbeatInterval));
        Heartbeat(nullptr, [] { Log::Warning("Heartbeat failed!"); });
    }
}

void WebManager::Heartbeat(Callback onSuccess, Callback onFailure) {
    if (_psid == -1) {
        Log::Error("Must have a valid psid!");
        Call(onFailure);
        return;
    }
    // A beat is skipped, not queued, while another call is on the wire, so beats do not pile up
    // behind a slow request. Neither callback runs then.
    if (_requestInProgress) {
        return;
    }
    if (_sessid.empty()) {
        Log::Warning("WebManager: Heartbeat failed: no session id is held.");
        StopHeartbeat();
        setIsConnected(false);
        Call(onFailure);
        return;
    }
    // Shared by the transport failure and the malformed reply. It ends the routine, so after one
    // failed beat StartHeartbeat has to be called again.
    const auto fail = [this](const std::string& error) {
        StopHeartbeat();
        if (error.empty()) {
            // An empty answer also signs the user out, whereas an error with a text only marks the
            // client disconnected.
            LoseConnection(WebReply::EMPTY_RESPONSE);
        } else {
            Log::Warning("WebManager: Heartbeat failed: " + error);
            setIsConnected(false);
        }
        ReportFailure();
    };
    Request request;
    request.methodName = "tracking.heartbeat";
    // Ids are sent as text throughout, here and in the requests below.
    request.args["psid"] = std::to_string(_psid);
    request.args["time"] = Timestamp();
    request.successDelegate = [this, fail](const std::string& reply) {
        if (reply.empty() || !WebReply::Parse(reply)) {
            fail(reply.empty() ? std::string() : WebReply::Malformed("the reply is not JSON"));
            return;
        }
        // Heartbeat does not ask for a connection beforehand, so an answered beat can bring a
        // client marked disconnected back to connected.
        setIsConnected(true);
        ReportSuccess();
    };
    request.failDelegate = fail;
    request.notifySuccess = std::move(onSuccess);
    request.notifyFailure = std::move(onFailure);
    CallMethod(std::move(request));
}

// statistics

void WebManager::RegisterStats(Callback onSuccess, Callback onFailure) {
    if (!RequireConnection("tracking.registerStats", onFailure)) {
        return;
    }
    Args stats = Args::array();
    for (const auto& definition : _statDefinitions) {
        // The lookup cannot miss, because BuildStats makes an entry for each definition whenever
        // the list changes.
        const Stat& stat = _stats.at(definition.name);
        stats.push_back(Args{{"adminName", stat.adminName}, {"statType", stat.statType}});
    }
    const auto fail = [this](const std::string& error) {
        // Any failure closes SetStat and CommitStats again, even if an earlier registration had
        // succeeded.
        _areStatsRegistered = false;
        if (error.empty()) {
            LoseConnection(WebReply::EMPTY_RESPONSE);
        } else {
            Log::Warning("WebManager: Register stats fail:" + error);
        }
        ReportFailure();
    };
    Request request;
    request.methodName = "tracking.registerStats";
    request.args["stats"] = std::move(stats);
    request.successDelegate = [this, fail](const std::string& reply) {
        if (reply.empty()) {
            fail(std::string());
            return;
        }
        HandleRegisterStatsReply(reply);
    };
    request.failDelegate = fail;
    request.notifySuccess = std::move(onSuccess);
    request.notifyFailure = std::move(onFailure);
    CallMethod(std::move(request));
}

void WebManager::HandleRegisterStatsReply(const std::string& text) {
    const auto reply = WebReply::Parse(text);
    if (!reply || !reply->is_object()) {
        _areStatsRegistered = false;
        Log::Warning("WebManager: Register stats fail:" +
                     WebReply::Malformed("the reply is not a JSON object"));
        ReportFailure();
        return;
    }
    // The ids are gathered apart and copied only when every statistic has one, so a partial reply
    // does not leave old and new ids mixed.
    std::map<std::string, std::string> ids;
    for (const auto& [name, stat] : _stats) {
        // The reply is expected to map each statistic's name to its id. Names that are not in the
        // table are ignored.
        const auto it = reply->find(name);
        const auto sid = it != reply->end() ? WebReply::IdValue(*it) : std::nullopt;
        if (!sid) {
            _areStatsRegistered = false;
            Log::Warning("WebManager: Register stats fail:" +
                         WebReply::Malformed("no id for stat '" + name + "'"));
            ReportFailure();
            return;
        }
        ids[name] = *sid;
    }
    for (auto& [name, stat] : _stats) {
        stat.sid = ids[name];
    }
    _areStatsRegistered = true;
    ReportSuccess();
}

void WebManager::SetStat(const std::string& name, const std::string& value) {
    if (!_isConnected) {
        // Values set while disconnected are dropped without a log entry, and are not kept for a
        // later commit.
        return;
    }
    if (!_areStatsRegistered) {
        Log::Error("WebManager: Stats must be registered first!");
        return;
    }
    const auto it = _stats.find(name);
    if (it == _stats.end()) {
        Log::Error("WebManager: Stat '" + name + "' does not exist!");
        return;
    }
    // Each name has at most one pending value: setting 3 and then 5 before a commit sends only 5.
    for (auto& pending : _commitStats) {
        if (pending.name == name) {
            pending.sid = it->second.sid;
            pending.value = value;
            return;
        }
    }
    _commitStats.push_back({name, it->second.sid, value});
}

WebManager::Args WebManager::StatsBody(const std::vector<PendingStat>& pending) const {
    Args stats = Args::array();
    for (const auto& entry : pending) {
        Args item = Args::object();
        item["sid"] = entry.sid;
        const auto stat = _stats.find(entry.name);
        const auto number = WholeNumber(entry.value);
        // Only a count with a whole number is sent as a JSON number: "12" becomes 12. A count of
        // "4.5" and an enum value of "12" both stay texts.
        if (stat != _stats.end() && stat->second.statType == "count" && number) {
            item["value"] = *number;
        } else {
            item["value"] = entry.value;
        }
        stats.push_back(std::move(item));
    }
    return stats;
}

void WebManager::CommitStats(Callback onSuccess, Callback onFailure) {
    if (!RequireConnection("tracking.saveStats", onFailure)) {
        return;
    }
    if (!_areStatsRegistered) {
        Log::Error("WebManager: Stats must be registered first!");
        // Neither callback runs on this return or the next one, so a caller must not wait for an
        // answer in these cases.
        return;
    }
    if (_commitStats.empty()) {
        Log::Info("WebManager: No stats have changed!");
        return;
    }
    // This copy is what the request carries and what its reply confirms, even if SetStat changes
    // the pending list while the call is queued or on the wire.
    const std::vector<PendingStat> sent = _commitStats;
    // The pending list is left as it is, so the values go out again with the next commit.
    const auto fail = [this](const std::string& error) {
        if (error.empty()) {
            LoseConnection(WebReply::EMPTY_RESPONSE);
        } else {
            Log::Warning("WebManager: Commit stats failed:" + error);
        }
        ReportFailure();
    };
    Request request;
    request.methodName = "tracking.saveStats";
    request.args["psid"] = std::to_string(_psid);
    request.args["stats"] = StatsBody(sent);
    request.successDelegate = [this, fail, sent](const std::string& reply) {
        if (reply.empty()) {
            fail(std::string());
            return;
        }
        HandleSaveStatsReply(reply, sent);
    };
    request.failDelegate = fail;
    request.notifySuccess = std::move(onSuccess);
    request.notifyFailure = std::move(onFailure);
    CallMethod(std::move(request));
}

void WebManager::HandleSaveStatsReply(const std::string& reply, const std::vector<PendingStat>& sent) {
    if (!WebReply::Parse(reply)) {
        Log::Warning("WebManager: Commit stats failed:" + WebReply::Malformed("the reply is not JSON"));
        ReportFailure();
        return;
    }
    // A value set again while this commit was on the wire stays pending for the next one.
    std::erase_if(_commitStats, [&sent](const PendingStat& pending) {
        // Name and value must both match: if 3 was sent and 5 was set meanwhile, 5 stays. If the
        // value is back at 3 by now, it is dropped, as the service already has it.
        return std::any_of(sent.begin(), sent.end(), [&pending](const PendingStat& done) {
            return done.name == pending.name && done.value == pending.value;
        });
    });
    Log::Info("WebManager: Committed stats!");
    ReportSuccess();
}

// saved games

void WebManager::CheckForSaves(Callback onSuccess, Callback onFailure) {
    if (!RequireConnection("tracking.listSaves", onFailure)) {
        return;
    }
    Request request;
    request.methodName = "tracking.listSaves";
    request.args["uid"] = std::to_string(_uid);
    request.successDelegate = [this](const std::string& reply) { HandleListSavesReply(reply); };
    request.failDelegate = [this](const std::string& error) {
        Log::Warning("CheckForSaves failed: " + error);
        ReportFailure();
    };
    request.notifySuccess = std::move(onSuccess);
    request.notifyFailure = std::move(onFailure);
    CallMethod(std::move(request));
}

void WebManager::HandleListSavesReply(const std::string& text) {
    if (text.empty()) {
        // An empty answer means that the user has no saves, which is a success and not a fault as
        // in most other replies.
        _gsid = -1;
        ReportSuccess();
        return;
    }
    const auto reply = WebReply::Parse(text);
    if (!reply || !reply->is_array()) {
        Log::Warning("CheckForSaves failed: " + WebReply::Malformed("the reply is not a list of saves"));
        ReportFailure();
        return;
    }
    // Every entry counts: the newest save is the one to resume.
    int chosen = -1;
    // Starts below 0 so that a save dated 0 can still be chosen.
    std::int64_t bestDate = -1;
    for (std::size_t i = 0; i < reply->size(); ++i) {
        const auto gsid = WebReply::Int((*reply)[i], "gsid");
        const auto date = WebReply::Int((*reply)[i], "modifiedDate");
        // One unusable entry fails the whole check, and the save id found earlier is kept.
        if (!gsid || !date) {
            Log::Warning("CheckForSaves failed: " +
                         WebReply::Malformed("save entry " + std::to_string(i) +
                                             " has no integer gsid and modifiedDate"));
            ReportFailure();
            return;
        }
        // Strictly newer, so the first of two equal dates wins: saves 7, 9 and 4 dated 100, 250
        // and 250 give 9.
        if (*date > bestDate) {
            bestDate = *date;
            chosen = *gsid;
        }
    }
    // An empty list leaves -1 here, which hasSave reads as no save.
    _gsid = chosen;
    ReportSuccess();
}

void WebManager::StartNewGame(Callback onSuccess, Callback onFailure) {
    if (!RequireConnection("tracking.startGame", onFailure)) {
        return;
    }
    Request request;
    request.methodName = "tracking.startGame";
    request.args["version"] = _gameVersion;
    request.successDelegate = [this](const std::string& reply) { HandleStartGameReply(reply); };
    request.failDelegate = [this](const std::string& error) {
        Log::Error("StartNewGame failed: " + error);
        ReportFailure();
    };
    request.notifySuccess = std::move(onSuccess);
    request.notifyFailure = std::move(onFailure);
    CallMethod(std::move(request));
}

void WebManager::HandleStartGameReply(const std::string& text) {
    // Declared outside the branches, so that an empty reply, broken JSON and a missing id all end
    // in the one failure path below, which changes no member.
    std::optional<int> psid;
    if (text.empty()) {
        Log::Error("StartNewGame failed: " + WebReply::EMPTY_RESPONSE);
    } else if (const auto reply = WebReply::Parse(text); !reply || !(psid = WebReply::Int(*reply, "psid"))) {
        Log::Error("StartNewGame failed: " + WebReply::Malformed("psid is missing or not an integer"));
    }
    if (!psid) {
        ReportFailure();
        return;
    }
    _psid = *psid;
    // The new game has nothing stored yet, so the save and the text loaded for the previous game
    // no longer apply.
    _gsid = -1;
    _loadedSave.reset();
    ReportSuccess();
}

void WebManager::ResumeGame(Callback onSuccess, Callback onFailure) {
    if (!RequireConnection("tracking.resumeGame", onFailure)) {
        return;
    }
    Request request;
    request.methodName = "tracking.resumeGame";
    // The id is sent as it stands, so CheckForSaves has to have found a save before this call.
    request.args["gsid"] = std::to_string(_gsid);
    request.args["version"] = _gameVersion;
    request.successDelegate = [this](const std::string& reply) { HandleResumeGameReply(reply); };
    request.failDelegate = [this](const std::string& error) {
        // An earlier loaded save must not pass for the result of this attempt, so
        // hasLoadedSaveData turns false.
        _loadedSave.reset();
        Log::Error("ResumeGame failed: " + error);
        ReportFailure();
    };
    request.notifySuccess = std::move(onSuccess);
    request.notifyFailure = std::move(onFailure);
    CallMethod(std::move(request));
}

void WebManager::HandleResumeGameReply(const std::string& text) {
    std::optional<int> psid;
    std::optional<std::string> data;
    if (text.empty()) {
        Log::Error("ResumeGame failed: " + WebReply::EMPTY_RESPONSE);
    } else if (const auto reply = WebReply::Parse(text);
               !reply || !(psid = WebReply::Int(*reply, "psid")) ||
               !(data = WebReply::Text(*reply, "state.data.data"))) {
        Log::Error("ResumeGame failed: " +
                   WebReply::Malformed("psid or state.data.data is missing or of the wrong type"));
    }
    // Both parts are needed. An id without save data is discarded, and the current play session
    // stays in force.
    if (!psid || !data) {
        _loadedSave.reset();
        ReportFailure();
        return;
    }
    // Later heartbeats, commits and saves go to this play session. The loaded text is only kept
    // for the caller to read; it is not interpreted here.
    _psid = *psid;
    _loadedSave = std::move(*data);
    ReportSuccess();
}

void WebManager::SaveGame(const std::string& data, Callback onSuccess, Callback onFailure) {
    if (!RequireConnection("tracking.saveState", onFailure)) {
        return;
    }
    Request request;
    request.methodName = "tracking.saveState";
    // Taken when the call is made, so a save waiting in the queue still belongs to the play
    // session it was made in, even if a game is started meanwhile.
    request.args["psid"] = std::to_string(_psid);
    // The game's text travels as one JSON string inside an object; its contents are not parsed or
    // checked.
    request.args["state"] = Args{{"data", data}};
    request.args["format"] = std::to_string(_serialVersion);
    request.successDelegate = [this](const std::string& reply) {
        // An empty reply is the service's plain acknowledgement; anything else must at least be JSON.
        if (!reply.empty() && !WebReply::Parse(reply)) {
            Log::Error("SaveGame failed: " + WebReply::Malformed("the reply is not JSON"));
            ReportFailure();
            return;
        }
        ReportSuccess();
    };
    request.failDelegate = [this](const std::string& error) {
        // A failed save leaves the connection and the sign-in as they are, even when the error
        // text is empty.
        Log::Error("SaveGame failed: " + error);
        ReportFailure();
    };
    request.notifySuccess = std::move(onSuccess);
    request.notifyFailure = std::move(onFailure);
    CallMethod(std::move(request));
}

void WebManager::CompleteGame(double score, Callback onSuccess, Callback onFailure) {
    // Asks for a signed-in user and not for a connection. The final score is thus still attempted
    // after Disconnect or a heartbeat error with a text, which both keep the user id.
    if (_uid == 0) {
        Log::Error("CompleteGame failed: nobody is signed in.");
        Call(onFailure);
        return;
    }
    Request request;
    request.methodName = "tracking.completeGame";
    request.args["psid"] = std::to_string(_psid);
    request.args["score"] = ScoreText(score);
    // The explicit array call keeps the single entry a list. The id is a fixed one, so this works
    // without RegisterStats and passes by the pending values.
    request.args["stats"] = Args::array({Args{{"sid", COMPLETED_STAT_SID}, {"value", "Yes"}}});
    request.args["time"] = Timestamp();
    request.successDelegate = [this](const std::string& reply) {
        // As with SaveGame, an empty reply counts as success.
        if (!reply.empty() && !WebReply::Parse(reply)) {
            Log::Error("CompleteGame failed: " + WebReply::Malformed("the reply is not JSON"));
            ReportFailure();
            return;
        }
        Log::Info("CompleteGame success.");
        ReportSuccess();
    };
    request.failDelegate = [this](const std::string& error) {
        Log::Error("CompleteGame failed: " + error);
        ReportFailure();
    };
    request.notifySuccess = std::move(onSuccess);
    request.notifyFailure = std::move(onFailure);
    CallMethod(std::move(request));
}
