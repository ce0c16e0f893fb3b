/*
 * Runs the HTTP or HTTPS front of the classroom service: it routes requests to the service and the
 * teacher pages, and clears out old data on a thread of its own. The constructor sets up the
 * routes; Bind must then succeed before Run, which blocks, or Start, which serves from a second
 * thread. Stop ends both threads and is final, since the stop flag is never reset. That flag is
 * shared with the housekeeping thread under the mutex.
 */
#include "classroom/ClassroomServer.h"

#include "classroom/Html.h"
#include "classroom/ServiceLog.h"
#include "classroom/TeacherPages.h"

#include <chrono>
#include <sys/socket.h>

namespace Classroom {

namespace {

// Stop does not have to sit this out, as it wakes the waiting thread.
constexpr auto HOUSEKEEPING_EVERY = std::chrono::minutes(1);

void Send(httplib::Response& response, const Reply& reply) {
    response.status = reply.status;
    response.set_content(reply.body, "application/json");
}

} // namespace

ClassroomServer::ClassroomServer(const ServiceConfig& config, ClassroomStore& store)
    : _config(config), _store(store), _service(config, store), _roster(store, config.passwordCost) {
    if (config.usesTls()) {
        // The TLS server derives from the plain one, so Route and the rest treat both alike.
        _server = std::make_unique<httplib::SSLServer>(config.tlsCertificate.c_str(), config.tlsKey.c_str());
    } else {
        _server = std::make_unique<httplib::Server>();
    }
    Route();
}

ClassroomServer::~ClassroomServer() {
    Stop();
}

void ClassroomServer::Route() {
    httplib::Server& server = *_server;
    const int threads = _config.threads;
    // The library takes ownership of the pool it gets from this callback.
    server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    server.set_payload_max_length(_config.maxBodyBytes);
    server.set_tcp_nodelay(true);
    // Setting this callback replaces the library's default one, so the defaults are applied by
    // hand. It runs while binding, which is how Bind gets the socket it needs for its second
    // listen.
    server.set_socket_options([this](socket_t socket) {
        httplib::default_socket_options(socket);
        _listening = socket;
    });
    // Each open connection holds a worker: an idle one is let go soon, so that a class's
    // remembered connections never keep the others waiting.
    server.set_keep_alive_timeout(1);
    server.set_default_headers({{"X-Content-Type-Options", "nosniff"},
                                {"Cache-Control", "no-store"},
                                {"Referrer-Policy", "no-referrer"}});
    server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        // The library calls this for error statuses set by the routes too; a reply that already
        // has a body keeps its own message.
        if (!response.body.empty()) {
            return;
        }
        const std::string text = response.status == 413
                                     ? "The request body is larger than this service accepts."
                                 : response.status == 404 ? "There is nothing at this address."
                                                          : "The request could not be handled.";
        Send(response, Reply::Error(response.status, text));
    });
    server.set_exception_handler(
        [](const httplib::Request& request, httplib::Response& response, std::exception_ptr error) {
            std::string what = "unknown error";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& caught) {
                what = caught.what();
            } catch (...) {
            }
            // The details go to the log, while the client gets a fixed text. Something thrown that
            // is not a std::exception is logged as "unknown error".
            ServiceLog::Error(request.path + ": " + what);
            Send(response, Reply::Error(500, "The service failed to handle this request."));
        });

    server.Post("/system/connect", [this](const httplib::Request& request, httplib::Response& response) {
        Send(response, _service.Connect(request.get_header_value("Cookie")));
    });
    // The captured part has no leading slash: /user/login reaches Call as "user/login". Digits or
    // a further path segment do not match.
    server.Post(R"(/((?:user|tracking)/[A-Za-z]+))", [this](const httplib::Request& request,
                                                            httplib::Response& response) {
        Send(response, _service.Call(request.matches[1].str(), request.body, request.remote_addr));
    });
    TeacherPages::Mount(server, _service, _roster);
}

// The housekeeping thread starts only after the port is held, so a failed Bind leaves nothing
// running. Call it once, because assigning over a running std::thread ends the process.
bool ClassroomServer::Bind() {
    if (!_server->is_valid()) {
        ServiceLog::Error("cannot read the TLS certificate " + _config.tlsCertificate.string() + " or key " +
                          _config.tlsKey.string());
        return false;
    }
    // Port 0 lets the system pick a free one, and _port then holds the real number. Both branches
    // give -1 on failure, which the check below catches.
    if (_config.port == 0) {
        _port = _server->bind_to_any_port(_config.host);
    } else {
        _port = _server->bind_to_port(_config.host, _config.port) ? _config.port : -1;
    }
    if (_port <= 0) {
        ServiceLog::Error("cannot listen on " + _config.host + ":" + std::to_string(_config.port));
        return false;
    }
    // The library listens with a backlog of five, which drops a whole class connecting at once;
    // listening again on the same socket only lengthens the queue.
    ::listen(_listening, SOMAXCONN);
    _housekeeper = std::thread([this] { Housekeeping(); });
    return true;
}

void ClassroomServer::Run() {
    _server->listen_after_bind();
}

// Returns once the server is running, so the caller can connect straight away. The loop has no
// other way out, so Bind must have succeeded first.
void ClassroomServer::Start() {
    _thread = std::thread([this] { Run(); });
    while (!_server->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void ClassroomServer::Stop() {
    {
        std::lock_guard lock(_mutex);
        if (_stopped) {
            return;
        }
        // Set under the mutex so that the housekeeping thread cannot miss the wake-up between
        // testing the flag and going to sleep. The lock is released before the joins, because that
        // thread needs it to finish.
        _stopped = true;
    }
    _stopping.notify_all();
    _server->stop();
    if (_thread.joinable()) {
        _thread.join();
    }
    if (_housekeeper.joinable()) {
        _housekeeper.join();
    }
}

// The wildcard host stands for all interfaces and is no place to connect to, so the loopback
// address replaces it. The port is the bound one, so call this after Bind.
std::string ClassroomServer::url() const {
    const std::string host = _config.host == "0.0.0.0" ? "127.0.0.1" : _config.host;
    return std::string(_config.usesTls() ? "https" : "http") + "://" + host + ":" + std::to_string(_port) +
           "/";
}

void ClassroomServer::Housekeeping() {
    std::unique_lock lock(_mutex);
    while (!_stopped) {
        // The work runs unlocked so that Stop can set the flag during a slow purge. The first
        // round starts at once, not after a minute.
        lock.unlock();
        try {
            _store.ForgetExpired(_config.sessionIdle, _config.timestampWindow);
            if (const int purged = _store.PurgeFinishedClasses(_config.retentionDays); purged > 0) {
                ServiceLog::Info("deleted " + std::to_string(purged) +
                                 " finished classes past their retention");
            }
        } catch (const std::exception& error) {
            // An exception leaving the thread would end the process. A failure in the first step
            // also skips the purge, and both are tried again in the next round.
            ServiceLog::Error(std::string("housekeeping: ") + error.what());
        }
        lock.lock();
        // The predicate ignores spurious wake-ups and returns at once if Stop was called while the
        // work ran.
        _stopping.wait_for(lock, HOUSEKEEPING_EVERY, [this] { return _stopped; });
    }
}

} // namespace Classroom
