/*
 * Turns typed developer commands into changes on the running game. Construction registers each row
 * of a command table on the parser, which later calls the matching handler with the argument words
 * and shows the string it returns. Handlers that take arguments check them before touching state
 * and answer a missing or malformed one with text. Work done by the online services finishes after
 * the reply, so its outcome is reported through the print callback instead. Parser entries and
 * pending callbacks both hold a plain pointer to this object, so it must outlive them.
 */
#include "console/ConsoleCommands.h"

#include "content/ContentManager.h"
#include "core/GameSession.h"
#include "core/SettingsManager.h"
#include "flow/Game.h"
#include "flow/GameScreens.h"
#include "online/LumenpadConnector.h"
#include "online/SaveManager.h"
#include "online/WebManager.h"
#include "platform/scene/Engine.h"
#include "platform/service/PreferenceStore.h"
#include "platform/service/Services.h"
#include "platform/view/BaseView.h"
#include "platform/view/ViewManager.h"
#include "util/EnumParseError.h"
#include "util/Util.h"
#include "views/tasks/CongressCutsceneView.h"
#include "views/tasks/SpeechView.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <sstream>

namespace {

using Args = std::vector<std::string>;

const std::string NEEDS_ONE = "Command requires one parameter!";

// Accepts the text only if all of it is one decimal int. "12" gives 12; "12x" stops at the x, so
// the end check fails; "99999999999" sets the out-of-range error. from_chars takes neither a
// leading space nor a plus sign, so " 5" and "+5" are refused too.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end) {
        return std::nullopt;
    }
    return value;
}

// Same whole-text rule as ParseInt, but on strtof, which also takes forms such as "1e3". "1.5"
// gives 1.5 and "1.5s" gives nothing.
std::optional<float> ParseFloat(const std::string& text) {
    // strtof skips leading white space by itself, so it has to be ruled out beforehand.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) {
        return std::nullopt;
    }
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Takes its own copy because the text is lower-cased in place: "TRUE" and "True" both give true.
// Other words, "1" and "0" included, give no value, which callers must keep apart from false.
std::optional<bool> ParseBool(std::string text) {
    // tolower is undefined for negative values, hence the unsigned char parameter for bytes above
    // 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (text == "true") {
        return true;
    }
    if (text == "false") {
        return false;
    }
    return std::nullopt;
}

// An enumerator by its exact name or its number; otherwise the parse error's message.
template <typename T>
std::optional<T> ParseEnumArg(const std::string& text, std::string& error) {
    if (auto value = Utils::Util::TryParseEnum<T>(text)) {
        return value;
    }
    if (const auto number = ParseInt(text)) {
        // The number is looked up among the listed entries instead of being cast, so a number
        // without an enumerator falls through to the error.
        for (const auto& [value, name] : Utils::EnumNames<T>::entries) {
            if (static_cast<int>(value) == *number) {
                return value;
            }
        }
    }
    // The exception object is built just for its wording; nothing is thrown. The error string is
    // left untouched on success.
    error = Utils::EnumParseError(Utils::EnumNames<T>::typeName, text).what();
    return std::nullopt;
}

// The reply of `apply` for the one whole-number argument, or the reply for a missing or bad one.
template <typename Apply>
std::string WithAmount(const Args& args, Apply apply) {
    // This check has to precede the read of args[0]. Words after the first are ignored, and
    // `apply` runs only with a parsed number, so it may itself rely on args[0] being there.
    if (args.empty()) {
        return NEEDS_ONE;
    }
    const auto amount = ParseInt(args[0]);
    if (!amount) {
        return "Invalid amount!";
    }
    return apply(*amount);
}

std::string NoTask(const std::string& id) {
    return "No task found with ID '" + id + "'!";
}

// Reads the instance afresh on each call, so a callback that runs later sees the client of that
// moment. The result can be null.
WebManager* Web() {
    return WebManager::instance;
}

// Null when there is no view manager, so callers need a single null test before using the view.
template <typename T>
T* View() {
    return Platform::ViewManager::instance ? Platform::ViewManager::instance->GetView<T>() : nullptr;
}

} // namespace

// The parser and the game are kept as references and must outlive this object. Registration comes
// last, when the members it relies on are set.
ConsoleCommands::ConsoleCommands(Lanthorn::Console::CommandParserUtility& parser, Game& game, Print print)
    : _parser(parser), _game(game), _print(std::move(print)) {
    Register();
}

// A new command needs a row here and a handler with the shared signature; handlers that take no
// arguments still accept the list. Names must match what other code passes to the parser, as
// "login" does in Register.
const ConsoleCommands::Command ConsoleCommands::COMMANDS[] = {
    {"addtask", "addtask [taskID]: Gives the specified task to the player.", &ConsoleCommands::AddTask},
    {"clearqueue", "clearqueue: Clears the player's task queue.", &ConsoleCommands::ClearQueue},
    {"queuetask", "queuetask [taskID]: Adds the specified task to the player's task queue.",
     &ConsoleCommands::QueueTask},
    {"unqueuetask", "queuetask [taskID]: Removes the specified task to the player's task queue.",
     &ConsoleCommands::UnqueueTask},
    {"reloadwebconfig", "reloadwebconfig: Reloads the web config file.", &ConsoleCommands::ReloadWebConfig},
    {"setavatar", "setchar [0-6]: Sets the avatar (head) of the player's character.",
     &ConsoleCommands::SetAvatar},
    {"startwar",
     "startwar {true|false}: Starts the war. If true is passed as the first parameter, the "
     "aide prompt is not shown.",
     &ConsoleCommands::StartWar},
    {"endwar", "endwar: Ends the war.", &ConsoleCommands::EndWar},
    {"endturn", "endturn: Ends the current turn.", &ConsoleCommands::EndTurn},
    {"setapproval", "setapproval [amount]: Sets the player's approval rating to the specified amount.",
     &ConsoleCommands::SetApproval},
    {"setagenda", "setagenda [amount]: Sets the player's agenda support to the specified amount.",
     &ConsoleCommands::SetAgenda},
    {"printwarinfo", "printwarinfo: Prints information about the war.", &ConsoleCommands::PrintWarInfo},
    {"login", "login [username] [password]: Login in to Tarrow with the specified credentials.",
     &ConsoleCommands::Login},
    {"quickstart", "quickstart: Populates the player's queue with tasks.", &ConsoleCommands::QuickStart},
    {"setissue", "setissue [issueid]: Sets the player's agenda issue.", &ConsoleCommands::SetIssue},
    {"showintermission", "showintermission [intermission]: Shows the specified intermission.",
     &ConsoleCommands::ShowIntermission},
    {"invitetocongress", "invitetocongress: Invites the player to congress.",
     &ConsoleCommands::InviteToCongress},
    {"endgame",
     "endgame {true|false}: Ends the game. If true is passed as the first paameter the "
     "game ends as a perfect "
     "game.",
     &ConsoleCommands::EndGame},
    {"setwarmeter", "setwarmeter [amount]: sets the war meter to the specified amount.",
     &ConsoleCommands::SetWarMeter},
    {"savegame", "savegame: Manually saves the game. May cause errors/crashes!.", &ConsoleCommands::SaveGame},
    {"setdifficult", "setdifficult [Normal|Hard]: Sets the game difficulty.",
     &ConsoleCommands::SetDifficulty},
    {"showcongresscutscene", "showcongresscutscene: shows the congress cutscene.",
     &ConsoleCommands::ShowCongressCutscene},
    {"clearsave", "clearsave: clears any save data.", &ConsoleCommands::ClearSave},
    {"mockdisconnection", "mockdisconnection: mocks a network failure.", &ConsoleCommands::MockDisconnection},
    {"mockconnection", "mockconnection: mocks a network reconnection.", &ConsoleCommands::MockConnection},
    {"ragequitcongress", "ragequitcongress: forces president to rage quit and leave congress.",
     &ConsoleCommands::RageQuitCongress},
    {"cheevos", "cheevos: unlocks all acheivements.", &ConsoleCommands::Cheevos},
    {"heartbeat", "heartbeat: sends a heart beat.", &ConsoleCommands::Heartbeat},
    {"settime", "settime [time]: sets the game time.", &ConsoleCommands::SetTime},
};

void ConsoleCommands::Register() {
    for (const Command& command : COMMANDS) {
        // The member pointer is copied into the lambda, so the call does not depend on the loop
        // variable. It is applied to this object each time the command runs.
        _parser.SetCommand(command.name, command.help,
                           [this, run = command.run](const Args& args) { return (this->*run)(args); });
    }
    // A login shows its user name, never its password.
    _parser.SetSecretArguments("login", 1);
}

GameSession& ConsoleCommands::session() {
    return _game.session();
}

// An empty callback drops the line; calling an empty std::function would throw.
void ConsoleCommands::Later(const std::string& line) const {
    if (_print) {
        _print(line);
    }
}

// Checks the content first and the war state second, and hands the id to the game only when both
// pass, so a refused command leaves the session as it was.
std::string ConsoleCommands::AddTask(const Args& args) {
    if (args.empty()) {
        return NEEDS_ONE;
    }
    const BaseTaskContent* content = ContentManager::FindLoaded<BaseTaskContent>(args[0]);
    if (!content) {
        return NoTask(args[0]);
    }
    // A military task is refused while the session is at peace; after startwar the same id gets
    // past this test.
    if (content->type() == TaskType::Military && session().warState() == WarState::Peace) {
        return "Cannot add military task during peacetime! Please start a war first.";
    }
    _game.AddTaskByID(args[0], false);
    return "Added task '" + args[0] + "'!";
}

std::string ConsoleCommands::ClearQueue(const Args&) {
    // The current task is kept apart from the queue, so emptying the queue alone would leave it in
    // place.
    session().SetCurrentTask(std::nullopt);
    session().ClearQueue();
    return std::string("Queue cleared!");
}

// Places a task where the session has room for it. The id must have both loaded content and a
// state in the session, because the steps below work on the state.
std::string ConsoleCommands::QueueTask(const Args& args) {
    if (args.empty()) {
        return NEEDS_ONE;
    }
    const std::string& id = args[0];
    BaseTaskState* task = session().GetTask(id);
    if (!ContentManager::FindLoaded<BaseTaskContent>(id) || !task) {
        return NoTask(id);
    }
    // The cast yields null for other kinds of task, so only diplomacy tasks have their delegate
    // filled in here, with the president.
    if (auto* letter = dynamic_cast<DiplomacyTaskState*>(task)) {
        letter->setSelectedDelegate(DiplomacyTaskState::SelectedDelegate::President);
    }
    // With no current task, the new one takes that place directly and the slots are not consulted.
    // For example, queueing A and then B from an empty session makes A current and sends B to the
    // queue, provided a slot is free.
    if (session().currentTaskId()) {
        if (session().GetAvailableSlots(id) <= 0) {
            return "Task queue is full!";
        }
        session().AddPlayerTask(id, -1);
    } else {
        session().SetCurrentTask(id);
    }
    return "Queued task '" + id + "'!";
}

// Handles the two places a task can be in: the current one, which must be refilled, and the queue,
// from which the id is just removed.
std::string ConsoleCommands::UnqueueTask(const Args& args) {
    if (args.empty()) {
        return NEEDS_ONE;
    }
    const std::string& id = args[0];
    if (!ContentManager::FindLoaded<BaseTaskContent>(id)) {
        return NoTask(id);
    }
    if (session().currentTaskId() == id) {
        // The place left by the current task is filled with whatever the queue hands over, so a
        // waiting task moves up instead of staying behind an empty place.
        session().SetCurrentTask(session().DequeuePlayerTask());
    } else {
        const auto& queue = session().playerTasks();
        // Looked up first so that an id that is loaded but not waiting gets its own reply and no
        // removal is tried.
        if (std::find(queue.begin(), queue.end(), id) == queue.end()) {
            return "That task is not currently in the player's queue!";
        }
        session().RemovePlayerTask(id);
    }
    return "Removed queued task '" + id + "'!";
}

std::string ConsoleCommands::ReloadWebConfig(const Args&) {
    // One lambda serves both as the failure callback and as the direct answer when there is no web
    // client. In the latter case the failure line is printed before the reply below is returned.
    auto failed = [this] { Later("Failed to reload web config!"); };
    if (Web()) {
        Web()->LoadConfig([this] { Later("Successfully reloaded web config!"); }, failed);
    } else {
        failed();
    }
    return std::string("Reloading web config...");
}

std::string ConsoleCommands::SetAvatar(const Args& args) {
    if (args.empty()) {
        return NEEDS_ONE;
    }
    const auto number = ParseInt(args[0]);
    // Keeps the number within 0 and the value of Avatar11, so the casts below stay within that
    // range.
    if (!number || *number < 0 || *number > static_cast<int>(AvatarType::Avatar11)) {
        return "Invalid avatar number! Use 1 through 6.";
    }
    // The gender follows from the number: 0 to 5 are female and 6 upward male, so 5 gives Female
    // and 6 gives Male. It is set together with the avatar so that the two agree.
    session().setGender(*number < 6 ? GenderType::Female : GenderType::Male);
    session().setAvatar(static_cast<AvatarType>(*number));
    _game.RandomizeSpeakerAndVp();
    // Comes after the session holds the new gender and avatar, so the refresh works from the new
    // values.
    _game.screens().RefreshPlayerFigure();
    return "Set avatar to " + std::string(Utils::Util::EnumName(static_cast<AvatarType>(*number)));
}

std::string ConsoleCommands::StartWar(const Args& args) {
    // No argument counts as false. An empty optional is left only by a failed parse, which returns
    // below, so the later dereference is valid.
    std::optional<bool> silent = false;
    if (!args.empty()) {
        silent = ParseBool(args[0]);
        if (!silent) {
            return "Invalid parameter!";
        }
    }
    // The silent form writes the war state and sets the war turn to 1 by itself, without going
    // through Game::StartWar. Anything that function gains later will not happen on this path
    // unless it is added here too.
    if (*silent) {
        session().setWarState(WarState::War);
        session().setWarTurn(1);
    } else {
        _game.StartWar(std::nullopt);
    }
    return "War started!";
}

std::string ConsoleCommands::EndWar(const Args&) {
    _game.EndWar("Diplomacy12");
    return std::string("War ended!");
}

std::string ConsoleCommands::EndTurn(const Args&) {
    Utils::Timer& timer = _game.turnTimer();
    // A running timer with a duration other than -1 is moved to its full duration, and Update(0)
    // then lets it act on that at once with no time added. Otherwise the turn is ended directly,
    // and only if one is active.
    if (timer.duration() != -1 && timer.active()) {
        timer.setTime(timer.duration());
        timer.Update(0);
    } else if (_game.isTurnActive()) {
        _game.EndTurn();
    }
    return std::string("Turn ended!");
}

std::string ConsoleCommands::SetApproval(const Args& args) {
    // The lambda may capture by reference because WithAmount calls it before returning.
    return WithAmount(args, [&](int amount) {
        session().SetApproval(static_cast<float>(amount), true);
        return "Approval rating set to " + std::to_string(amount);
    });
}

std::string ConsoleCommands::SetAgenda(const Args& args) {
    return WithAmount(args, [&](int amount) {
        session().SetAgenda(static_cast<float>(amount), true);
        // Echoing the typed word is fine here, since WithAmount has already accepted it as a whole
        // number.
        return "Agenda support set to " + args[0];
    });
}

std::string ConsoleCommands::PrintWarInfo(const Args&) {
    // The name falls back to an empty string when there is no content manager or no name for the
    // nation, so the sentence can still be built.
    const std::string nation =
        ContentManager::instance
            ? ContentManager::instance->GetWarNationName(session().warNationId()).value_or("")
            : "";
    if (session().warState() == WarState::Peace) {
        return "Currently at peace with " + nation + ".";
    }
    // Progress and threshold are joined as a fraction: a progress of 3 with a threshold of 10 ends
    // in "3/10".
    return "Currently at war with " + nation +
           ". Progress to end of war diplomacy: " + std::to_string(session().endWarProgress()) + "/" +
           std::to_string(Game::settings().warSettings.endWarThreshold);
}

// Starts a login and returns at once. The reply is the same whether or not the request could be
// sent; the line printed through Later tells the outcome.
std::string ConsoleCommands::Login(const Args& args) {
    if (args.size() < 2) {
        return "Command requires two parameters!";
    }
    auto failed = [this] { Later("Login failed!"); };
    if (!Web()) {
        failed();
        return "Attempting to login...";
    }
    Web()->Login(
        args[0], args[1],
        [this] {
            _game.screens().HideAllViews();
            // Captures only this, so it can still run after the login callback has returned. The
            // success line is printed after the title menu has been shown.
            auto show = [this] {
                _game.screens().ShowTitleMenu(false);
                Later("Login success!");
            };
            // The menu waits for the end of the frame when an engine runs; without one there is no
            // frame to wait for, so it is shown at once.
            if (Platform::Engine::instance) {
                Platform::Engine::instance->RunAtEndOfFrame(show);
            } else {
                show();
            }
        },
        failed);
    return "Attempting to login...";
}

std::string ConsoleCommands::QuickStart(const Args&) {
    using Delegate = DiplomacyTaskState::SelectedDelegate;
    // A null result from GetTask stays null through the cast, so an absent task or one of another
    // kind just skips the delegate step.
    if (auto* first = dynamic_cast<DiplomacyTaskState*>(session().GetTask("Diplomacy01"))) {
        first->setSelectedDelegate(Delegate::President);
    }
    if (auto* second = dynamic_cast<DiplomacyTaskState*>(session().GetTask("Diplomacy02"))) {
        second->setSelectedDelegate(Delegate::SecretaryOfState);
    }
    // Diplomacy01 becomes the current task, which is why the loop leaves it out. The other three
    // are added in the order listed.
    session().SetCurrentTask(std::string("Diplomacy01"));
    for (const char* id : {"BillKids01", "Military01", "Diplomacy02"}) {
        session().AddPlayerTask(id, -1);
    }
    return std::string("Added tasks.");
}

std::string ConsoleCommands::SetIssue(const Args& args) {
    if (args.empty()) {
        return NEEDS_ONE;
    }
    std::string error;
    // Takes the issue's name or its number. The error text is filled in only when both fail, and
    // it then completes the reply.
    const auto issue = ParseEnumArg<IssueType>(args[0], error);
    if (!issue) {
        return "Invalid issue! " + error;
    }
    // The reply uses the enumerator's name, so a command given by number confirms which issue it
    // chose.
    session().setIssue(*issue);
    return "Set issue to: " + std::string(Utils::Util::EnumName(*issue));
}

std::string ConsoleCommands::ShowIntermission(const Args& args) {
    if (args.empty()) {
        return NEEDS_ONE;
    }
    std::string error;
    // Resolved before the screens are touched, so an unknown intermission leaves the current
    // screen alone.
    const auto type = ParseEnumArg<IntermissionType>(args[0], error);
    if (!type) {
        return "Invalid intermission! " + error;
    }
    _game.screens().ShowIntermission(*type, {});
    return "Showing intermission: " + std::string(Utils::Util::EnumName(*type));
}

std::string ConsoleCommands::InviteToCongress(const Args&) {
    _game.ShowCongressInvitation(false);
    return std::string("Invited! You're so cool!");
}

std::string ConsoleCommands::EndGame(const Args& args) {
    // As in startwar, no argument means false, and an unreadable one returns before the
    // dereference.
    std::optional<bool> perfect = false;
    if (!args.empty()) {
        perfect = ParseBool(args[0]);
        if (!perfect) {
            return "Invalid parameter!";
        }
    }
    if (*perfect) {
        // These results must be in the session before EndGame is called below. Approval and agenda
        // take the maxima from the settings, so they follow a change there, while the nine
        // counters get the distinct values 1 to 9 and can be told apart.
        GameSession& s = session();
        const Settings::General& general = Game::settings().generalSettings;
        s.setWarEndTurn(3);
        s.SetApproval(static_cast<float>(general.maxApprovalRating), false);
        s.SetAgenda(static_cast<float>(general.maxAgendaSupport), false);
        s.setPlaytime("01:33:07");
        s.setImpactPoints(9001);
        s.setBillsSignedCorrectly(1);
        s.setBillsSignedIncorrectly(2);
        s.setBadPoliciesVetoed(3);
        s.setLawsDelegatedCorrectly(4);
        s.setLawsDelegatedIncorrectly(5);
        s.setCorrectDiplomacies(6);
        s.setIncorrectDiplomacies(7);
        s.setCorrectMilitaryActions(8);
        s.setIncorrectMilitaryActions(9);
    }
    _game.EndGame();
    return "Ending game...";
}

std::string ConsoleCommands::SetWarMeter(const Args& args) {
    return WithAmount(args, [&](int amount) {
        // Sets the value that printwarinfo shows before the slash: after "setwarmeter 5" in
        // wartime it reads "5/" and the threshold. No range is applied here.
        session().setEndWarProgress(amount);
        return "War meter set to " + std::to_string(amount);
    });
}

std::string ConsoleCommands::SaveGame(const Args&) {
    _game.SaveGame(0);
    return std::string("Saving game...");
}

std::string ConsoleCommands::SetDifficulty(const Args& args) {
    if (args.empty()) {
        return NEEDS_ONE;
    }
    std::string error;
    // Parsed the same way as issues and intermissions, so a name or a number works. The session
    // changes only after a match.
    const auto difficulty = ParseEnumArg<GameDifficultyType>(args[0], error);
    if (!difficulty) {
        return "Invalid difficulty! " + error;
    }
    session().setDifficulty(*difficulty);
    return "Difficulty set to " + std::string(Utils::Util::EnumName(*difficulty));
}

std::string ConsoleCommands::ShowCongressCutscene(const Args&) {
    if (auto* cutscene = View<CongressCutsceneView>()) {
        cutscene->Show();
    }
    return std::string("Showing congress cutscene...");
}

// Wipes the local preferences, then starts a new game through the first owner that applies: the
// web service, the partner connector, the save manager or the bare session. The order decides
// which save is reset when several are present.
std::string ConsoleCommands::ClearSave(const Args&) {
    if (Platform::PreferenceStore* store = Platform::Services::current().preferences) {
        store->DeleteAll();
    }
    auto cleared = [this] { Later("Cleared save!"); };
    // All four conditions must hold. A client that is logged in but marked as disconnected, for
    // instance after mockdisconnection, falls through to the next owner.
    if (Web() && Web()->isLoggedIn() && Web()->isConnected() && SaveManager::instance) {
        SaveManager::instance->NewGame(cleared, cleared);
        return std::string("Clearing Tarrow save...");
    }
    if (LumenpadConnector::instance && LumenpadConnector::instance->isLoggedIn()) {
        LumenpadConnector::instance->NewGame(cleared, cleared);
        return std::string("Clearing Lumenpad save...");
    }
    if (SaveManager::instance) {
        // The callbacks are empty because the reply below already carries the message; passing
        // `cleared` would print it twice.
        SaveManager::instance->NewGame({}, {});
    } else {
        session().Reset();
    }
    return std::string("Cleared save!");
}

std::string ConsoleCommands::MockDisconnection(const Args&) {
    if (Web()) {
        // Nothing is asked of the network: the client's connected flag is lowered and its
        // heartbeat stopped.
        Web()->setIsConnected(false);
        Web()->StopHeartbeat();
    }
    return std::string("Disconnected!");
}

std::string ConsoleCommands::MockConnection(const Args&) {
    if (Web()) {
        // Sets the flag again; this handler makes no call for the heartbeat that mockdisconnection
        // stopped.
        Web()->setIsConnected(true);
    }
    return std::string("Reconnected!");
}

std::string ConsoleCommands::RageQuitCongress(const Args&) {
    auto* speech = View<SpeechView>();
    // A view that exists but is not visible counts as not being in congress, so Hide is called
    // only on a speech being shown.
    if (!speech || !speech->visible()) {
        return std::string("You can't rage quit if you aren't in congress.");
    }
    speech->Hide();
    return std::string("RAGE");
}

std::string ConsoleCommands::Cheevos(const Args&) {
    // The count must be set before the chain starts, because CompleteNextGame returns at once when
    // it is zero.
    _cheevosCount = 25;
    CompleteNextGame();
    return std::string("Completing game 25 times...");
}

std::string ConsoleCommands::Heartbeat(const Args&) {
    // Shared by the request's failure path and the case without a web client, as in
    // ReloadWebConfig.
    auto failed = [this] { Later("Heartbeat failure!"); };
    if (Web()) {
        Web()->Heartbeat([this] { Later("Heartbeat success!"); }, failed);
    } else {
        failed();
    }
    return std::string("unce unce");
}

std::string ConsoleCommands::SetTime(const Args& args) {
    if (args.empty()) {
        return NEEDS_ONE;
    }
    const auto seconds = ParseFloat(args[0]);
    if (!seconds) {
        return "Invalid amount!";
    }
    _game.turnTimer().setTime(*seconds);
    std::ostringstream value;
    // The value is read back from the timer, so the reply shows what it now holds. The stream
    // prints 90 as "90", where std::to_string would give "90.000000".
    value << _game.turnTimer().time();
    return "Time set to: " + value.str();
}

// One round of the chain started by Cheevos: complete a game, start a new one, then call itself
// again from the success callback. Each request waits for the one before it, which a plain loop
// would not ensure.
void ConsoleCommands::CompleteNextGame() {
    if (_cheevosCount <= 0) {
        return;
    }
    // Checked in every round, since the login can end between two answers.
    if (!Web() || !Web()->isLoggedIn()) {
        _cheevosCount = 0;
        Later("Failed to complete game!");
        return;
    }
    // Counted down before the request, so the first finished round reports 24 remaining. The last
    // reports 0, and the call after it returns at the top.
    --_cheevosCount;
    Web()->CompleteGame(
        9000,
        [this] {
            Web()->StartNewGame(
                [this] {
                    Later("Game completes remaining: " + std::to_string(_cheevosCount));
                    CompleteNextGame();
                },
                [this] {
                    // Zeroing the count marks the chain as over, so cheevosCount() does not go on
                    // reporting rounds that will not run.
                    _cheevosCount = 0;
                    Later("Failed to start new game!");
                });
        },
        [this] {
            _cheevosCount = 0;
            Later("Failed to complete game!");
        });
}
