/*
 * The service binary is run as a separate process with real arguments, files and exit codes. Run
 * covers commands that finish by themselves; ServiceProcess keeps a serving one alive until Stop.
 * Both work on the test's own data folder, so accounts made by one command are there for the next
 * and for the service. Tests that sign in read service-key from that folder and sign their calls
 * with it.
 */
#include "support/KillRestart.h"
#include "support/ServiceProcess.h"
#include "support/SignedCall.h"

#include "classroom/ClassroomStore.h"
#include "classroom/ServiceSetup.h"
#include "classroom/SqliteDatabase.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

class CommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep parallel tests apart. remove_all below clears what an
        // earlier process with the same id may have left.
        folder = std::filesystem::temp_directory_path() /
                 ("ft-service-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Only named here, not created, so the first command starts without a data folder.
        data = folder / "data";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    ChildProcess::Result Run(const std::vector<std::string>& arguments,
                             const std::map<std::string, std::string>& environment = {}) {
        std::vector<std::string> all = arguments;
        // Added to each command, so a test's commands share one set of accounts.
        all.insert(all.end(), {"--data", data.string()});
        return ChildProcess::Run(FT_SERVICE_BINARY, all, environment, folder, 60s);
    }

    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    }

    // The class code printed by add-class.
    std::string AddClass() {
        EXPECT_EQ(Run({"add-teacher", "ms.lee"}, {{"FT_SERVICE_PASSWORD", "teacher-password"}}).exitCode, 0);
        const auto made = Run({"add-class", "Civics 7B", "--teacher", "ms.lee"});
        EXPECT_EQ(made.exitCode, 0) << made.err;
        // Skips the five characters of "code " and takes the six of the class code.
        return made.out.substr(made.out.find("code ") + 5, 6);
    }

    std::filesystem::path folder;
    std::filesystem::path data;
};

TEST_F(CommandTest, ImportedStudentsSignInWithTheirFirstPasswords) {
    const std::string code = AddClass();
    // One header row, one name quoted because of its comma, and one row with an empty password,
    // for which the command makes one up and prints it.
    const auto imported = Run({"import-students",
                               Write("class.csv", "name,username,password\n"
                                                  "\"Lee, Ann\",ann.lee,first-pass-1\n"
                                                  "Bo Chan,bo.chan,\n"),
                               "--class", code});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_NE(imported.out.find("ann.lee (Lee, Ann)\n"), std::string::npos) << imported.out;
    const std::string marker = "bo.chan (Bo Chan)  first password: ";
    const auto at = imported.out.find(marker);
    ASSERT_NE(at, std::string::npos) << imported.out;
    const std::string generated = imported.out.substr(at + marker.size(), 14);

    ServiceProcess service(FT_SERVICE_BINARY, data);
    ASSERT_FALSE(service.url().empty()) << service.output();
    std::ifstream keyFile(data / "service-key");
    std::string key;
    std::getline(keyFile, key);
    SignedCall calls(service.url(), key, "firstterm.local");
    EXPECT_FALSE(calls.Login("ann.lee", "first-pass-1").empty());
    // The name was imported as bo.chan; signing in ignores the difference in case.
    EXPECT_FALSE(calls.Login("Bo.Chan", generated).empty());
    EXPECT_EQ(service.Stop().exitCode, 0);
}

TEST_F(CommandTest, ABrokenStudentListNamesTheRowAndKeepsTheRowsBefore) {
    const std::string code = AddClass();
    // There is no header row this time, so Ann is row 1. Row 2 fails on the space in its user
    // name: ann is already stored by then, and cy is not added.
    const auto imported = Run(
        {"import-students", Write("class.csv", "Ann,ann,first-pass-1\nBo,bad name,first-pass-2\nCy,cy,x\n"),
         "--class", code});
    EXPECT_EQ(imported.exitCode, 1);
    EXPECT_NE(imported.err.find("row 2: The user name 'bad name' may hold only"), std::string::npos)
        << imported.err;
    EXPECT_EQ(Run({"export-student", "ann"}).exitCode, 0);
    EXPECT_EQ(Run({"export-student", "cy"}).exitCode, 1);
    EXPECT_EQ(Run({"import-students", (folder / "missing.csv").string(), "--class", code}).exitCode, 1);
    EXPECT_EQ(Run({"import-students", Write("a.csv", "Ann,ann2,pw-123456\n"), "--class", "NOPE99"}).exitCode,
              1);
}

TEST_F(CommandTest, ExportAndDeleteOneStudent) {
    const std::string code = AddClass();
    ASSERT_EQ(Run({"add-student", "ann", "--class", code, "--name", "Ann"}).exitCode, 0);
    const auto exported = Run({"export-student", "ann", "--output", (folder / "ann.json").string()});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    std::ifstream file(folder / "ann.json");
    const auto json = nlohmann::json::parse(file);
    EXPECT_EQ(json["account"]["displayName"], "Ann");
    EXPECT_EQ(Run({"delete-student", "ann"}).exitCode, 0);
    // The failing export is the proof that the student is gone.
    EXPECT_EQ(Run({"export-student", "ann"}).exitCode, 1);
}

TEST_F(CommandTest, ServeMakesTheFirstTeacherAndTheGamesConfiguration) {
    ServiceProcess service(FT_SERVICE_BINARY, data, {"--first-teacher", "ms.lee"});
    ASSERT_FALSE(service.url().empty()) << service.output();
    EXPECT_EQ(service.url().rfind("http://127.0.0.1:", 0), 0u);
    const std::string out = service.output();
    EXPECT_NE(out.find("Teacher account: ms.lee (ms.lee)  first password: "), std::string::npos) << out;

    std::ifstream configFile(data / "WebConfig.json");
    const auto config = nlohmann::json::parse(configFile);
    std::ifstream keyFile(data / "service-key");
    std::string key;
    std::getline(keyFile, key);
    EXPECT_EQ(config["url"], service.url());
    EXPECT_EQ(config["apiKey"], key);
    EXPECT_EQ(config["stats"].size(), 12u);
    struct stat info {};
    ASSERT_EQ(::stat((data / "WebConfig.json").c_str(), &info), 0);
    // The file holds the API key, so only its owner may read or write it. The mask drops the file
    // type bits.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const auto stopped = service.Stop();
    EXPECT_EQ(stopped.exitCode, 0);
    // Checked after the stop, so lines written on shutdown count too.
    EXPECT_EQ(stopped.out.find(key), std::string::npos);
    EXPECT_EQ(stopped.err.find(key), std::string::npos);
}

TEST_F(CommandTest, ServesHttpsWithACertificateAndKey) {
    // A self-signed certificate for one day. The subjectAltName carries the IP address because
    // clients check it when the URL has an address instead of a host name.
    const auto made =
        ChildProcess::Run("/usr/bin/openssl",
                          {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                           "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                           (folder / "key.pem").string(), "-out", (folder / "cert.pem").string()},
                          {}, folder, 60s);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    ASSERT_EQ(Run({"add-teacher", "ms.lee"}, {{"FT_SERVICE_PASSWORD", "teacher-password"}}).exitCode, 0);
    ServiceProcess service(
        FT_SERVICE_BINARY, data,
        {"--tls-cert", (folder / "cert.pem").string(), "--tls-key", (folder / "key.pem").string()});
    ASSERT_EQ(service.url().rfind("https://127.0.0.1:", 0), 0u) << service.output();
    std::ifstream keyFile(data / "service-key");
    std::string key;
    std::getline(keyFile, key);
    SignedCall calls(service.url(), key, "firstterm.local");
    // The certificate is self-signed, so it has to serve as its own authority.
    calls.caCertificate = (folder / "cert.pem").string();
    EXPECT_FALSE(calls.Login("ms.lee", "teacher-password").empty());

    // substr(5) drops "https", leaving the same address and port under http. Status 0 is no HTTP
    // status: the plain call gets no valid answer.
    SignedCall plain("http" + service.url().substr(5), key, "firstterm.local");
    EXPECT_EQ(plain.Call("tracking.startGame", "x", SignedCall::Json::object()).status, 0);
    EXPECT_EQ(service.Stop().exitCode, 0);
}

TEST_F(CommandTest, MistakesAreExplained) {
    // The first four fail on the arguments alone; a.pem need not exist, as the missing key option
    // is noticed first. The last two are well formed and fail when the service tries to connect or
    // to read the file.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"serve", "--port", "99999"}, "--port takes a whole number from 0 to 65535"},
        {{"serve", "--tls-cert", "a.pem"}, "HTTPS needs both --tls-cert and --tls-key"},
        {{"serve", "--database", "mysql://x"}, "--database takes a postgresql:// address"},
        {{"serve", "--wat"}, "unknown option --wat"},
        {{"serve", "--database", "postgresql:///none?host=/nonexistent"}, "cannot connect to PostgreSQL"},
        {{"serve", "--tls-cert", "/nonexistent.pem", "--tls-key", "/nonexistent.pem"},
         "cannot read the TLS certificate"},
    };
    for (const auto& [arguments, message] : cases) {
        const auto result = Run(arguments);
        EXPECT_NE(result.exitCode, 0) << message;
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
    }
}

TEST_F(CommandTest, SavesSurviveAKilledService) {
    // Created once, so the three rounds run on the same data and a later round starts from what a
    // kill left behind.
    KillRestart test(FT_SERVICE_BINARY, data, 4);
    int acknowledged = 0;
    for (const int killAfterMs : {150, 300, 450}) {
        const auto round = test.Run(killAfterMs);
        acknowledged += round.acknowledged;
        EXPECT_EQ(round.lost, 0) << killAfterMs;
        EXPECT_EQ(round.torn, 0) << killAfterMs;
    }
    // Guards against an empty pass: with no acknowledged save, nothing could be lost. The sum is
    // used because a short round may have none.
    EXPECT_GT(acknowledged, 0);
}

} // namespace
