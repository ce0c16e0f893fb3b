#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

// A web service on 127.0.0.1 that speaks the game's wire protocol, for tests. It checks every
// method call (headers, the exact body layout, the domain, the time stamp, the nonce and the
// signature, the session id) and refuses a call that does not match with 400 or 401; it issues
// session ids, signs users in, and keeps saves and statistics in memory. Tests can script the
// next replies of a path: an error status, a delay, a body of their choosing, a dropped connection.
class TestWebService {
public:
    using Json = nlohmann::ordered_json;

    struct Options {
        std::string apiKey = "service-test-key";
        std::string domain = "test.firstterm";
        std::string cookie = "TARROWSESS";
    };

    // One scripted reply: replaces the normal handling of the next call to its path.
    struct Reply {
        int status = 200;
        // The body sent instead of the normal reply; none handles the call normally first and
        // sends its reply (so a delay alone still does the work).
        std::optional<std::string> body;
        int delayMs = 0;
        // Announces a body and closes the connection without sending it.
        bool dropConnection = false;

        static Reply Status(int status) {
            Reply reply;
            reply.status = status;
            return reply;
        }
        static Reply Body(std::string body) {
            Reply reply;
            reply.body = std::move(body);
            return reply;
        }
        static Reply Delay(int milliseconds) {
            Reply reply;
            reply.delayMs = milliseconds;
            return reply;
        }
        static Reply Drop() {
            Reply reply;
            reply.dropConnection = true;
            return reply;
        }
    };

    struct Received {
        std::string path;
        std::string body;
        std::string cookie;
        std::string contentType;
        std::string accept;
        // Why the call was refused; empty when it was accepted.
        std::string rejection;
    };

    struct Save {
        int gsid = 0;
        int modifiedDate = 0;
        std::string data;
    };

    TestWebService();
    explicit TestWebService(Options options);
    ~TestWebService();
    TestWebService(const TestWebService&) = delete;
    TestWebService& operator=(const TestWebService&) = delete;

    // The base address, with its trailing "/".
    std::string url() const;
    const Options& options() const { return _options; }

    void AddUser(const std::string& username, const std::string& password, int uid, const std::string& name,
                 bool verified = true);
    // Entries of the user's save list, in this order.
    void AddSave(int uid, Save save);
    void Script(const std::string& path, Reply reply);

    std::vector<Received> received() const;
    std::vector<Received> received(const std::string& path) const;
    int count(const std::string& path) const;
    std::vector<std::string> rejections() const;
    std::optional<std::string> saveData(int gsid) const;
    // The stats bodies of tracking.saveStats, as received.
    std::vector<Json> savedStats() const;
    std::vector<std::string> registeredStats() const;
    std::vector<std::string> completedScores() const;

private:
    struct Session {
        int uid = 0;
    };
    struct PlaySession {
        int uid = 0;
        int gsid = 0;
    };

    void Handle(const httplib::Request& request, httplib::Response& response);
    // The normal handling of a method call; the reply body, or a refusal with its status.
    std::string Method(const std::string& method, const Json& body, int& status);
    std::string Connect(const httplib::Request& request, int& status);
    // The reason the call breaks the protocol, or empty.
    std::string CheckCall(const std::string& method, const httplib::Request& request, const Json& body);
    std::string NewSessionId();

    Options _options;
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;

    mutable std::mutex _mutex;
    std::map<std::string, std::deque<Reply>> _scripts;
    std::vector<Received> _received;
    struct User {
        std::string password;
        int uid = 0;
        std::string name;
        bool verified = true;
    };
    std::map<std::string, User> _users;
    std::map<std::string, Session> _sessions;
    std::map<int, std::vector<Save>> _saves;
    std::map<int, PlaySession> _playSessions;
    std::map<std::string, int> _statIds;
    std::vector<Json> _savedStats;
    std::vector<std::string> _completedScores;
    std::set<std::string> _usedNonces;
    int _nextSession = 1;
    int _nextPsid = 100;
    int _nextGsid = 500;
    int _nextStatId = 10;
    int _clock = 1000;
};
