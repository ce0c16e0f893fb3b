/*
 * Runs the curl client against a real HTTP server on a loopback port and checks replies, failures,
 * cancelling and the reading of data files. Starting a request never completes it: the result
 * comes to the callback during a later Poll, which is why the fixture's Post helper polls until it
 * has one. The server answers on a thread of its own, while the client is driven from the test's
 * thread.
 */
#include "TempFolder.h"

#include "platform/sdl/CurlHttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <chrono>
#include <fstream>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using Platform::CurlHttpClient;
using Platform::HttpResponse;

namespace {

// This is the 65536 of the expected messages; the two oversized replies are three times as long.
constexpr std::size_t testLimit = 64 * 1024;

// A loopback server with the replies the client must cope with.
class TestServer {
public:
    TestServer() {
        _server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content("type=" + request.get_header_value("Content-Type") + ";cookie=" +
                                     request.get_header_value("Cookie") + ";body=" + request.body,
                                 "text/plain");
        });
        _server.Post("/fail", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("server trouble", "text/plain");
        });
        // The 700 ms are well beyond the client's timeout of 250 ms, so the reply comes too late.
        _server.Post("/slow", [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            response.set_content("late", "text/plain");
        });
        _server.Post("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(testLimit * 3, 'b'), "text/plain");
        });
        // A chunked reply announces no length, so the client can notice the excess only while the
        // body arrives. The reply of /big states its length in the header.
        _server.Post("/big-chunked", [](const httplib::Request&, httplib::Response& response) {
            // Called again with the growing offset until done: 196608 bytes in pieces of 16384
            // make 12 chunks. A failed write returns false, which ends the reply early when the
            // client has hung up.
            response.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= testLimit * 3) {
                    sink.done();
                    return true;
                }
                const std::string chunk(16 * 1024, 'c');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        // Bound before the thread starts, so _port is known by the time Url is called.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // The server must be up before a test posts to it or the destructor stops it.
        while (!_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~TestServer() {
        // Makes listen_after_bind return; without it the join would wait for ever.
        _server.stop();
        _thread.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

// A loopback port nobody listens on.
int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still zero, so the system picks a free one and getsockname tells which. Closing
    // the socket leaves that port without a listener.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

class CurlHttpClientTest : public ::testing::Test {
protected:
    CurlHttpClient::Options Options() {
        CurlHttpClient::Options options;
        // The data folder is one level below the temporary folder, so that a test can put a file
        // beside it, outside the client's reach.
        std::filesystem::create_directories(data.path() / "assets");
        options.dataFolder = (data.path() / "assets").string();
        options.timeoutMs = 250;
        options.maxResponseBytes = testLimit;
        return options;
    }

    // Polls like the frame loop until the completion arrives.
    std::optional<HttpResponse> Finish(std::optional<HttpResponse>& result) {
        // The limit of ten seconds turns a completion that never comes into a failed test instead
        // of a hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!result && std::chrono::steady_clock::now() < deadline) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return result;
    }

    std::optional<HttpResponse> Post(const std::string& url, Platform::HttpHeaders headers = {},
                                     std::string body = "{}") {
        std::optional<HttpResponse> result;
        int calls = 0;
        client.Post(url, headers, std::move(body), [&](const HttpResponse& r) {
            result = r;
            ++calls;
        });
        EXPECT_FALSE(result.has_value()) << "completed inside Post";
        Finish(result);
        // One more poll after the result, so that a second completion would show up in calls.
        client.Poll();
        EXPECT_EQ(calls, 1);
        return result;
    }

    TempFolder data;
    TestServer server;
    // Declared last because Options() already uses data; the client is then also destroyed before
    // the server and the folder.
    CurlHttpClient client{Options()};
};

} // namespace

TEST_F(CurlHttpClientTest, PostSendsHeadersAndBodyAndReturnsTheReply) {
    const auto response =
        Post(server.Url("/echo"), {{"Content-Type", "application/json"}, {"Cookie", "SESS=abc;"}},
             "{\"a\":\"1\"}");
    ASSERT_TRUE(response.has_value());
    EXPECT_TRUE(response->success) << response->error;
    EXPECT_EQ(response->status, 200);
    // The first of the two semicolons belongs to the cookie, the second is the separator added by
    // the echo.
    EXPECT_EQ(response->body, "type=application/json;cookie=SESS=abc;;body={\"a\":\"1\"}");
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(CurlHttpClientTest, ABodyOfOneZeroByteArrivesWhole) {
    // Built with a count, since the literal "\0" would become an empty string. It shows that the
    // body is sent by its length and not up to the first zero.
    const auto response = Post(server.Url("/echo"), {}, std::string(1, '\0'));
    ASSERT_TRUE(response.has_value());
    // The content type is the one curl sends with a POST when the caller gives none.
    EXPECT_EQ(response->body, "type=application/x-www-form-urlencoded;cookie=;body=" + std::string(1, '\0'));
}

TEST_F(CurlHttpClientTest, EveryFailureEndsInTheFailurePathWithAReason) {
    struct Case {
        std::string url;
        std::string errorPart;
    };
    // A reply with status 500 counts as a failure just like a timeout, an oversized reply, a
    // refused connection or a scheme other than HTTP.
    const Case cases[] = {
        {server.Url("/fail"), "500 Internal Server Error"},
        {server.Url("/slow"), "Timeout"},
        {server.Url("/big"), "Response larger than 65536 bytes"},
        {server.Url("/big-chunked"), "Response larger than 65536 bytes"},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", "Couldn't connect"},
        {"ftp://127.0.0.1/file", "Unsupported protocol"},
    };
    for (const Case& c : cases) {
        const auto response = Post(c.url);
        ASSERT_TRUE(response.has_value()) << c.url;
        EXPECT_FALSE(response->success) << c.url;
        EXPECT_NE(response->error.find(c.errorPart), std::string::npos) << c.url << ": " << response->error;
        // Holds for /fail too, although its reply does carry text: a failed response hands over no
        // body.
        EXPECT_TRUE(response->body.empty()) << c.url;
    }
}

TEST_F(CurlHttpClientTest, AHeaderWithALineBreakIsRefused) {
    // The line break would end the Cookie header and begin a second one, so the request has to
    // fail with an error that names the header.
    const auto response = Post(server.Url("/echo"), {{"Cookie", "SESS=x\r\nX-Injected: 1"}});
    ASSERT_TRUE(response.has_value());
    EXPECT_FALSE(response->success);
    EXPECT_NE(response->error.find("Cookie"), std::string::npos);
}

TEST_F(CurlHttpClientTest, ACancelledRequestNeverCompletes) {
    bool called = false;
    const auto id = client.Post(server.Url("/slow"), {}, "", [&](const HttpResponse&) { called = true; });
    // Gives the request a chance to get under way, so that Cancel meets one in progress. The file
    // read below is cancelled before it has been polled at all.
    client.Poll();
    client.Cancel(id);
    const auto fileId = client.ReadDataFile(client.dataFolderAddress() + "/missing.json",
                                            [&](const HttpResponse&) { called = true; });
    client.Cancel(fileId);
    client.Poll();
    EXPECT_FALSE(called);
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(CurlHttpClientTest, ReadsFilesOfTheDataFolderOnly) {
    const auto assets = data.path() / "assets";
    std::ofstream(assets / "WebConfig.json") << "{\"domain\":\"d\"}";
    // The folder must exist for sub/../.. to lead to a real file. With outside.json present, the
    // read is refused for where the file lies and not because it is missing.
    std::filesystem::create_directories(assets / "sub");
    std::ofstream(data.path() / "outside.json") << "secret";

    struct Case {
        std::string address;
        bool success;
        std::string text;
    };
    const std::string folder = client.dataFolderAddress();
    // The address of the folder itself, with nothing after the slash, is refused in the same way
    // as a path that leaves it.
    const Case cases[] = {
        {folder + "/WebConfig.json", true, "{\"domain\":\"d\"}"},
        {folder + "/missing.json", false, "Cannot read"},
        {folder + "/sub/../../outside.json", false, "not in the data folder"},
        {data.path().string() + "/outside.json", false, "not in the data folder"},
        {folder + "/", false, "not in the data folder"},
    };
    for (const Case& c : cases) {
        std::optional<HttpResponse> result;
        client.ReadDataFile(c.address, [&](const HttpResponse& r) { result = r; });
        EXPECT_FALSE(result.has_value()) << "completed inside ReadDataFile";
        // A single poll is enough for a file, whereas a network reply may need many.
        client.Poll();
        ASSERT_TRUE(result.has_value()) << c.address;
        EXPECT_EQ(result->success, c.success) << c.address;
        // On success text is looked for in the body, otherwise in the error.
        EXPECT_NE((c.success ? result->body : result->error).find(c.text), std::string::npos) << c.address;
    }
}
