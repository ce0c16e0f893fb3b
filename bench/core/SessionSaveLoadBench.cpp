/*
 * Times saving a game session to a string and loading it back. Each benchmark first builds a world
 * outside the timed loop: content generated as XML in memory, then settings, then a session with
 * some tasks, events and an approval value. The order matters, since the session is reset and
 * filled by task id only after content and settings exist.
 */
#include "content/ContentManager.h"
#include "core/GameSession.h"
#include "core/SettingsManager.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

namespace {

// Together with the two counts below this makes 200 tasks. The constructor looks up bill0 to
// bill19 and diplomacy1, so there must be at least 20 bills and 2 letters.
constexpr int BILLS = 120;
constexpr int LETTERS = 40;
constexpr int MILITARY = 40;

// The prefix serves both as the element name and as the start of the id, counted from 0: with
// "bill" and 120 the ids run from bill0 to bill119. The session is later filled by these ids. The
// body goes in unescaped and must already be valid XML.
std::string Repeat(int count, const std::string& prefix, const std::string& body) {
    std::string xml = "<data>";
    for (int i = 0; i < count; ++i) {
        xml += "<" + prefix + " id=\"" + prefix + std::to_string(i) + "\">" + body + "</" + prefix + ">";
    }
    return xml + "</data>";
}

// A session over 200 task states (bills with three policies each), some of them in play.
class SessionWorld {
public:
    SessionWorld() {
        const ContentFiles files;
        // The keys are the default paths of ContentFiles, which are the paths the content manager
        // asks for. The files that add no tasks here are present as an empty root element, so that
        // they are found and not reported as missing.
        _files = {
            {files.warFile, "<data/>"},
            {files.issueFile, "<data/>"},
            {files.nationsFile, "<data/>"},
            {files.intermissionFile, "<data/>"},
            {files.helpFile, "<data/>"},
            {files.speechesFile, "<data/>"},
            {files.billsFile,
             Repeat(BILLS, "bill",
                    "<title>T</title><issue>Energy</issue><department>Energy</department><policies>"
                    "<policy id=\"a\"><text>x</text><type>Good</type></policy>"
                    "<policy id=\"b\"><text>x</text><type>Bad</type></policy>"
                    "<policy id=\"c\"><text>x</text><type>Good</type></policy></policies>")},
            {files.diplomacyFile,
             Repeat(LETTERS, "diplomacy",
                    "<senderName/><senderLocation/><description/><dignitaryName/><dignitaryLocation/>"
                    "<warState>Peace</warState><endWar>No</endWar><presidentOnly>No</presidentOnly>"
                    "<successHeadline/><successSubheader/><failHeadline/><failSubheader/>")},
            {files.militaryFile,
             Repeat(MILITARY, "military",
                    "<description/><warTurn>0</warTurn><armedForce1>Army</armedForce1><armedForce2>None</"
                    "armedForce2>"
                    "<armedForce3>None</armedForce3><armedForce4>None</armedForce4><armedForce5>None</"
                    "armedForce5>"
                    "<successHeadline/><successSubheader/><failHeadline/><failSubheader/>")},
        };
        // The reader captures this and looks into _files, so the map has to be filled before
        // LoadAll and must outlive the content manager. Its place before _content in the class
        // ensures the latter, as members are destroyed in reverse order.
        _content =
            std::make_unique<ContentManager>([this](const std::string& path) -> std::optional<std::string> {
                const auto found = _files.find(path);
                return found == _files.end() ? std::nullopt : std::optional<std::string>(found->second);
            });
        _content->LoadAll();
        Settings settings;
        settings.generalSettings.maxApprovalRating = 100;
        settings.generalSettings.startApprovalRating = 60;
        _settings = std::make_unique<SettingsManager>(settings, settings, nullptr);
        session.Reset();
        // Puts the first 20 of the 120 bills into play: each is made ready and enters the mailbox.
        // With each comes an event, at times 0, 12.5, 25 and so on up to 237.5, so the saved
        // document has entries in its lists as well as task states.
        for (int i = 0; i < 20; ++i) {
            session.GetTask("bill" + std::to_string(i))->setState(BaseTaskState::State::Ready);
            session.AddMailboxTask("bill" + std::to_string(i), true);
            auto& event = session.AddEvent(std::make_unique<EventState>());
            event.setTime(static_cast<float>(i) * 12.5f);
        }
        session.AddPlayerTask("diplomacy1", -1);
        // Differs from the starting rating of 60 and has a fractional part, so the save holds a
        // value that a fresh session would not.
        session.SetApproval(57.25f, false);
    }

    GameSession session;

private:
    std::map<std::string, std::string> _files;
    std::unique_ptr<ContentManager> _content;
    std::unique_ptr<SettingsManager> _settings;
};

void BM_SessionSave(benchmark::State& state) {
    SessionWorld world;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.session.Save());
    }
}
BENCHMARK(BM_SessionSave)->Unit(benchmark::kMicrosecond);

void BM_SessionLoad(benchmark::State& state) {
    SessionWorld world;
    // Saved once, before the timing. Each iteration loads the same text into the same session, so
    // from the second one on a load replaces the state left by the one before.
    const std::string saved = world.session.Save();
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.session.Load(saved));
    }
    // Lets the report show a throughput: the size of the saved text times the number of loads.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * saved.size()));
}
BENCHMARK(BM_SessionLoad)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
