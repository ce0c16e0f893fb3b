#pragma once

#include "classroom/ClassroomStore.h"
#include "classroom/LoginLimiter.h"
#include "classroom/ServiceConfig.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Classroom {

struct Reply {
    int status = 200;
    std::string body;

    static Reply Json(const nlohmann::json& value);
    // {"error": text}, which is also what the log shows of a refused call.
    static Reply Error(int status, const std::string& text);
};

// The game's side of the service: the connect request and every signed method call, each checked
// (signature, time stamp, replay, session, arguments) before it touches anything.
class ClassroomService {
public:
    ClassroomService(const ServiceConfig& config, ClassroomStore& store);

    Reply Connect(std::string_view cookieHeader);
    // `path` is the method's path, "tracking/saveState"; `address` the caller's, for login limits.
    Reply Call(std::string_view path, std::string_view body, const std::string& address);

    // The user whose password this is, or the refusal; failures count towards the login limits.
    std::variant<UserRecord, Reply> Authenticate(const std::string& username, const std::string& password,
                                                 const std::string& address);

    const ServiceConfig& config() const { return _config; }
    ClassroomStore& store() { return _store; }

private:
    struct Caller {
        std::string sessid;
        Id uid = 0;
    };
    using Body = nlohmann::json;

    // A refusal, or none when the call is signed, fresh and from a live session.
    std::optional<Reply> Check(const std::string& method, const Body& body, Caller& caller);

    Reply Login(const Body& body, const Caller& caller, const std::string& address);
    Reply Heartbeat(const Body& body, const Caller& caller);
    Reply RegisterStats(const Body& body);
    Reply SaveStats(const Body& body, const Caller& caller);
    Reply ListSaves(const Body& body, const Caller& caller);
    Reply StartGame(const Body& body, const Caller& caller);
    Reply ResumeGame(const Body& body, const Caller& caller);
    Reply SaveState(const Body& body, const Caller& caller);
    Reply CompleteGame(const Body& body, const Caller& caller);

    // The caller's play session named by the body's `psid`, or the refusal.
    std::variant<PlayRecord, Reply> OwnPlay(const Body& body, const Caller& caller);
    // The body's `stats` as (id, value) pairs of known statistics, or the refusal.
    std::variant<std::vector<std::pair<Id, std::string>>, Reply> StatValues(const Body& body);

    const ServiceConfig& _config;
    ClassroomStore& _store;
    LoginLimiter _logins;
    // Verified when a user name is unknown, so that a wrong name costs as long as a wrong password.
    std::string _decoyHash;
};

} // namespace Classroom
