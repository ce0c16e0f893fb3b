/*
 * Turns a command line into one action: running the web server or making a single administrative
 * change. Run parses the arguments, fills a ServiceConfig, opens the database and passes
 * everything to Command, which does the work through Roster and ClassroomStore or hands over to
 * Serve. Serve blocks until a stop signal arrives, while the other commands return when their work
 * is done. Complaints go to standard error, and the returned number tells success, failure and bad
 * usage apart.
 */
#include "classroom/ServiceCommands.h"

#include "classroom/AccountNames.h"
#include "classroom/ClassroomServer.h"
#include "classroom/Roster.h"
#include "classroom/ServiceLog.h"
#include "classroom/ServiceSetup.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace Classroom {

namespace {

struct Parsed {
    // Stays as it is when there are no arguments or the first one is an option.
    std::string command = "serve";
    std::vector<std::string> positional;
    // Keyed by the name with its dashes. A flag such as --quiet has an empty value, so it is
    // tested by its presence.
    std::map<std::string, std::string> options;
};

// Options that take the next argument as their value. A name that is neither here nor among the
// flags in Parse is refused as unknown, so a new option has to be added in one of the two places.
const std::vector<std::string>& ValueOptions() {
    static const std::vector<std::string> options{
        "--data",          "--database",     "--host",    "--port",          "--tls-cert",
        "--tls-key",       "--api-key-file", "--domain",  "--cookie",        "--retention-days",
        "--session-hours", "--max-body-kib", "--threads", "--first-teacher", "--teacher",
        "--class",         "--name",         "--output",  "--connections",
    };
    return options;
}

// Splits "add-student ann --class K7 --quiet" into the command add-student, the positional ann,
// --class with K7, and --quiet with an empty value. The command has to come first: in "--quiet
// purge" the command stays serve and purge is a mere positional. A repeated option keeps its last
// value. On false, error holds the reason.
bool Parse(const std::vector<std::string>& arguments, Parsed& parsed, std::string& error) {
    std::size_t i = 0;
    if (!arguments.empty() && arguments[0].rfind("--", 0) != 0) {
        parsed.command = arguments[0];
        i = 1;
    }
    for (; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--quiet" || argument == "--help" || argument == "--full-sync") {
            parsed.options[argument] = "";
        } else if (std::find(ValueOptions().begin(), ValueOptions().end(), argument) !=
                   ValueOptions().end()) {
            if (i + 1 >= arguments.size()) {
                error = argument + " needs a value";
                return false;
            }
            // The next argument is taken whatever it looks like, so "--name --quiet" sets the name
            // to "--quiet". The increment keeps the loop from reading it a second time.
            parsed.options[argument] = arguments[++i];
        } else if (argument.rfind("--", 0) == 0) {
            error = "unknown option " + argument;
            return false;
        } else {
            parsed.positional.push_back(argument);
        }
    }
    return true;
}

// Gives nothing both for an absent option and for a bad value; only the bad value sets error,
// which is how Configure tells the two apart.
std::optional<int> Number(const Parsed& parsed, const std::string& option, int low, int high,
                          std::string& error) {
    const auto found = parsed.options.find(option);
    if (found == parsed.options.end()) {
        return std::nullopt;
    }
    try {
        std::size_t used = 0;
        const int value = std::stoi(found->second, &used);
        // stoi stops at the first character it cannot use: "80x" reads as 80 with two of three
        // characters used, and is refused.
        if (used == found->second.size() && value >= low && value <= high) {
            return value;
        }
    } catch (const std::exception&) {
    }
    // Reached by text that is no number, by trailing characters, by a number too big for int,
    // which stoi throws on, and by one out of range.
    error = option + " takes a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    return std::nullopt;
}

// Later sources win: what config already holds, then the environment where a variable exists, then
// the command line. On false, error holds the reason and config may be partly filled, so it must
// not be used.
bool Configure(const Parsed& parsed, ServiceConfig& config, std::string& error) {
    const auto option = [&parsed](const std::string& name) {
        const auto found = parsed.options.find(name);
        return found == parsed.options.end() ? std::optional<std::string>() : found->second;
    };
    config.dataFolder = option("--data").value_or(config.dataFolder.string());
    if (const char* url = std::getenv("FT_SERVICE_DATABASE")) {
        config.database = url;
    }
    config.database = option("--database").value_or(config.database);
    config.host = option("--host").value_or(config.host);
    config.sqliteFullSync = parsed.options.count("--full-sync") > 0;
    config.tlsCertificate = option("--tls-cert").value_or("");
    config.tlsKey = option("--tls-key").value_or("");
    // The two tests differ exactly when one of the pair is given without the other; both or
    // neither pass.
    if (config.tlsCertificate.empty() != config.tlsKey.empty()) {
        error = "HTTPS needs both --tls-cert and --tls-key";
        return false;
    }
    config.domain = option("--domain").value_or(config.domain);
    config.cookie = option("--cookie").value_or(config.cookie);
    if (const char* key = std::getenv("FT_SERVICE_API_KEY")) {
        config.apiKey = key;
    }
    // Only the first line of the file is the key, and it replaces one from the environment. An
    // empty first line counts as a failure, so a named file never leaves the service with an empty
    // key.
    if (const auto file = option("--api-key-file")) {
        std::ifstream in(*file);
        if (!in || !std::getline(in, config.apiKey) || config.apiKey.empty()) {
            error = "cannot read a key from " + *file;
            return false;
        }
    }
    // One text collects the outcome of all the numbers. A good or absent option leaves it alone,
    // so it is empty at the end only when none was bad; with several bad ones, the last is
    // reported.
    std::string numberError;
    if (const auto port = Number(parsed, "--port", 0, 65535, numberError)) {
        config.port = *port;
    }
    if (const auto days = Number(parsed, "--retention-days", 1, 3650, numberError)) {
        config.retentionDays = *days;
    }
    if (const auto hours = Number(parsed, "--session-hours", 1, 24 * 30, numberError)) {
        // Hours become seconds: 12 gives 43200. The upper limit of 24 * 30 is 720 hours, or 30
        // days.
        config.sessionIdle = static_cast<Seconds>(*hours) * 3600;
    }
    if (const auto kib = Number(parsed, "--max-body-kib", 16, 64 * 1024, numberError)) {
        config.maxBodyBytes = static_cast<std::size_t>(*kib) * 1024;
    }
    if (const auto threads = Number(parsed, "--threads", 1, 256, numberError)) {
        config.threads = *threads;
    }
    if (const auto connections = Number(parsed, "--connections", 1, 256, numberError)) {
        config.databaseConnections = *connections;
    }
    error = numberError;
    return error.empty();
}

// Failures go to standard error, so that standard output lists only accounts that were made.
// Roster fills the secret only when it generated one, so a password given through the environment
// is not echoed.
void Print(const Roster::Result& result) {
    if (const auto* failed = std::get_if<std::string>(&result)) {
        std::cerr << "first-term-service: " << *failed << "\n";
        return;
    }
    const auto& created = std::get<Roster::Created>(result);
    std::cout << created.user.username << " (" << created.user.displayName << ")";
    if (!created.secret.empty()) {
        std::cout << "  first password: " << created.secret;
    }
    std::cout << "\n";
}

// A password a command was asked to set: from FT_SERVICE_PASSWORD, never from the command line,
// which other users of the machine can read.
std::string GivenPassword() {
    // An unset variable gives an empty text, which Roster takes as a request to generate a
    // password.
    const char* password = std::getenv("FT_SERVICE_PASSWORD");
    return password ? password : "";
}

int Serve(const ServiceConfig& config, ClassroomStore& store, const Parsed& parsed) {
    if (const auto teacher = parsed.options.find("--first-teacher"); teacher != parsed.options.end()) {
        Roster roster(store, config.passwordCost);
        // An account that exists, whatever its role, is left as it is, so the same command line
        // works at every start. The name is brought to its normal form first because Roster stores
        // it that way.
        if (!store.FindUser(AccountNames::Normal(teacher->second))) {
            const auto result = roster.AddTeacher(teacher->second, "", GivenPassword());
            if (std::holds_alternative<std::string>(result)) {
                Print(result);
                return 1;
            }
            std::cout << "Teacher account: ";
            Print(result);
        }
    }
    // Blocked before the server exists, because a new thread inherits the mask of the one that
    // starts it. SIGINT and SIGTERM then stay pending until sigwait below takes them; in a thread
    // without the mask, their default action would end the process before Stop could run.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    ClassroomServer server(config, store);
    if (!server.Bind()) {
        return 1;
    }
    // The address is asked for only once Bind has succeeded, and the configuration that carries it
    // is written before Start.
    const std::string gameConfig = ServiceSetup::WriteGameConfig(config, server.url());
    server.Start();
    // Flushed at the end, because sigwait then blocks for as long as the service runs and a
    // redirected output would hold the text back until then.
    std::cout << "First Term classroom service at " << server.url() << "\n"
              << "  teachers: " << server.url() << "teacher   students join: " << server.url() << "join\n"
              << "  the game's configuration: " << gameConfig << "\n"
              << std::flush;
    ServiceLog::Info("serving " + server.url() + " from " + store.database().description());
    int received = 0;
    sigwait(&signals, &received);
    ServiceLog::Info("stopping");
    server.Stop();
    return 0;
}

// Returns 0 when done, 1 when the request was refused or failed, and 2 when no branch matched.
// Past serve, each branch tests the name together with the number of positionals and any option it
// needs, so "add-class 7B" without --teacher falls through to the usage text.
int Command(const Parsed& parsed, const ServiceConfig& config, ClassroomStore& store) {
    Roster roster(store, config.passwordCost);
    const auto option = [&parsed](const std::string& name) {
        const auto found = parsed.options.find(name);
        // An absent option and one given as an empty text are the same here, unlike in Configure.
        return found == parsed.options.end() ? std::string() : found->second;
    };
    const auto& args = parsed.positional;
    const std::string& command = parsed.command;
    if (command == "serve") {
        return Serve(config, store, parsed);
    }
    if (command == "add-teacher" && args.size() == 1) {
        const auto result = roster.AddTeacher(args[0], option("--name"), GivenPassword());
        Print(result);
        return std::holds_alternative<std::string>(result) ? 1 : 0;
    }
    if (command == "add-class" && args.size() == 1 && !option("--teacher").empty()) {
        const auto teacher = store.FindUser(AccountNames::Normal(option("--teacher")));
        // FindUser also finds students, so the role is tested before the class is given to this
        // account.
        if (!teacher || teacher->role != "teacher") {
            std::cerr << "first-term-service: there is no teacher '" << option("--teacher") << "'\n";
            return 1;
        }
        const ClassRecord record = store.AddClass(args[0], teacher->id);
        std::cout << "class " << record.name << ": code " << record.code << "\n";
        return 0;
    }
    if (command == "add-student" && args.size() == 1 && !option("--class").empty()) {
        const auto result = roster.AddStudent(option("--class"), args[0], option("--name"), GivenPassword());
        Print(result);
        return std::holds_alternative<std::string>(result) ? 1 : 0;
    }
    if (command == "import-students" && args.size() == 1 && !option("--class").empty()) {
        std::ifstream in(args[0], std::ios::binary);
        if (!in) {
            std::cerr << "first-term-service: cannot read " << args[0] << "\n";
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        // Import stops at the first failure, so this ends as 0 or 1. A return of 1 does not mean
        // that nothing changed: the students printed before the failure are already stored.
        int failures = 0;
        for (const auto& result : roster.Import(option("--class"), text.str())) {
            Print(result);
            failures += std::holds_alternative<std::string>(result) ? 1 : 0;
        }
        return failures == 0 ? 0 : 1;
    }
    // Both commands share the lookup, and its role test keeps teacher accounts from being exported
    // or deleted here.
    if ((command == "export-student" || command == "delete-student") && args.size() == 1) {
        const auto user = store.FindUser(AccountNames::Normal(args[0]));
        if (!user || user->role != "student") {
            std::cerr << "first-term-service: there is no student '" << args[0] << "'\n";
            return 1;
        }
        if (command == "delete-student") {
            store.DeleteUser(user->id);
            std::cout << "deleted " << user->username << " and all of their data\n";
            return 0;
        }
        const std::string text = store.ExportUser(user->id).dump(2) + "\n";
        if (const std::string output = option("--output"); !output.empty()) {
            std::ofstream(output, std::ios::binary) << text;
        } else {
            std::cout << text;
        }
        return 0;
    }
    if (command == "finish-class" && args.size() == 1) {
        const auto record = store.FindClass(AccountNames::ClassCode(args[0]));
        if (!record) {
            std::cerr << "first-term-service: there is no class '" << args[0] << "'\n";
            return 1;
        }
        // FinishClass is given only the class. The number of days printed is the setting of this
        // run, and the purge command goes by the setting of its own run.
        store.FinishClass(record->id);
        std::cout << "class " << record->name << " finished; it is deleted after " << config.retentionDays
                  << " days\n";
        return 0;
    }
    if (command == "purge" && args.empty()) {
        std::cout << "deleted " << store.PurgeFinishedClasses(config.retentionDays) << " finished classes\n";
        return 0;
    }
    std::cerr << ServiceCommands::Usage();
    return 2;
}

} // namespace

// Option names and defaults are written out by hand, so this text has to change along with Parse,
// ValueOptions and Command.
const char* ServiceCommands::Usage() {
    return "usage: first-term-service [COMMAND] [OPTIONS]\n"
           "commands:\n"
           "  serve                          run the service (the default)\n"
           "  add-teacher USER [--name NAME]\n"
           "  add-class NAME --teacher USER  prints the class code\n"
           "  add-student USER --class CODE [--name NAME]\n"
           "  import-students FILE.csv --class CODE   rows: name, user name, first password\n"
           "  export-student USER [--output FILE]\n"
           "  delete-student USER\n"
           "  finish-class CODE\n"
           "  purge                          delete finished classes past the retention period\n"
           "options:\n"
           "  --data DIR           data folder (default classroom-data): SQLite file, shared key, "
           "WebConfig.json\n"
           "  --database URL       postgresql://... instead of SQLite (or FT_SERVICE_DATABASE)\n"
           "  --full-sync          SQLite waits for the disk on every commit: survives a power cut, slower\n"
           "  --host ADDR --port N listen address (default 127.0.0.1:8790)\n"
           "  --tls-cert FILE --tls-key FILE   serve HTTPS\n"
           "  --api-key-file FILE  the key shared with the game (or FT_SERVICE_API_KEY; default: made once "
           "in DIR)\n"
           "  --domain NAME --cookie NAME      as in the game's WebConfig.json\n"
           "  --first-teacher USER make this teacher account when it does not exist (serve)\n"
           "  --retention-days N --session-hours N --max-body-kib N --threads N --connections N --quiet\n"
           "passwords: a new account gets a generated first password, printed once, unless\n"
           "FT_SERVICE_PASSWORD holds one.\n";
}

int ServiceCommands::Run(const std::vector<std::string>& arguments) {
    Parsed parsed;
    std::string error;
    if (!Parse(arguments, parsed, error)) {
        std::cerr << "first-term-service: " << error << "\n" << Usage();
        return 2;
    }
    // Help is answered before any settings are read or prepared, so it works even when the other
    // options hold unusable values.
    if (parsed.options.count("--help") || parsed.command == "help") {
        std::cout << Usage();
        return 0;
    }
    ServiceLog::SetQuiet(parsed.options.count("--quiet") > 0);
    ServiceConfig config;
    // Prepare runs only on settings that Configure accepted, and error holds the message of
    // whichever of the two failed.
    if (!Configure(parsed, config, error) || !ServiceSetup::Prepare(config, error)) {
        std::cerr << "first-term-service: " << error << "\n";
        return 2;
    }
    // An exception, such as the one Secrets throws when a password cannot be hashed, becomes a
    // message and a return of 1 instead of ending the process.
    try {
        // The store is built on this database, so the database is declared first and thereby
        // destroyed last.
        auto database = ServiceSetup::OpenDatabase(config);
        ClassroomStore store(*database, &ServiceSetup::LocalClock);
        return Command(parsed, config, store);
    } catch (const std::exception& failure) {
        std::cerr << "first-term-service: " << failure.what() << "\n";
        return 1;
    }
}

} // namespace Classroom
