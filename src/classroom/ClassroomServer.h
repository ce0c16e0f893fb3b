#pragma once

#include "classroom/ClassroomService.h"
#include "classroom/Roster.h"

#include <httplib.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace Classroom {

// The service on the network: the game's calls, the join page and the teachers' pages, over HTTP
// or, with a certificate and key, HTTPS. A housekeeping thread forgets expired sessions and
// signatures and deletes finished classes past their retention.
class ClassroomServer {
public:
    ClassroomServer(const ServiceConfig& config, ClassroomStore& store);
    ~ClassroomServer();
    ClassroomServer(const ClassroomServer&) = delete;
    ClassroomServer& operator=(const ClassroomServer&) = delete;

    // Binds the configured address (port 0 picks a free one); false when it cannot.
    bool Bind();
    // Serves until Stop(); blocks.
    void Run();
    // Serves on a thread of its own.
    void Start();
    void Stop();

    int port() const { return _port; }
    // The address the game and the browser use, with its trailing "/".
    std::string url() const;

private:
    void Route();
    void Housekeeping();

    const ServiceConfig& _config;
    ClassroomStore& _store;
    ClassroomService _service;
    Roster _roster;
    std::unique_ptr<httplib::Server> _server;
    int _port = 0;
    socket_t _listening = INVALID_SOCKET;
    std::thread _thread;
    std::thread _housekeeper;
    std::mutex _mutex;
    std::condition_variable _stopping;
    bool _stopped = false;
};

} // namespace Classroom
