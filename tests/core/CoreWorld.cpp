/*
 * Builds a small game world for tests without touching the disk. The helpers turn short lists of
 * ids and enum values into the XML that ContentManager reads, and the CoreWorld constructor stores
 * that XML under the default content paths, loads it, and then creates the settings manager.
 * Whatever a test does not choose is filled with fixed values, so tests state just what they
 * depend on.
 */
#include "CoreWorld.h"

#include "util/Util.h"

#include <gtest/gtest.h>

namespace {

std::string Name(auto value) {
    return std::string(Utils::Util::EnumName(value));
}

// Ids are inserted without XML escaping, so they must not contain characters such as & or quotes.
// A bill without policy ids still gets an empty policies element.
std::string BillsXml(const std::vector<TestBill>& bills) {
    std::string xml = "<data>";
    for (const auto& bill : bills) {
        xml += "<bill id=\"" + bill.id + "\"><title>Title</title><issue>" + Name(bill.issue) +
               "</issue><department>" + Name(bill.department) + "</department><policies>";
        for (const auto& policy : bill.policyIds) {
            xml += "<policy id=\"" + policy + "\"><text>Text</text><type>Good</type></policy>";
        }
        xml += "</policies></bill>";
    }
    return xml + "</data>";
}

// Id, war state and endWar vary between letters; the text elements are present but empty.
std::string DiplomacyXml(const std::vector<TestDiplomacy>& letters) {
    std::string xml = "<data>";
    for (const auto& letter : letters) {
        xml +=
            "<diplomacy id=\"" + letter.id +
            "\"><senderName/><senderLocation/><description/><dignitaryName/><dignitaryLocation/><warState>" +
            Name(letter.warState) + "</warState><endWar>" + (letter.endWar ? "Yes" : "No") +
            "</endWar><presidentOnly>No</presidentOnly><successHeadline/><successSubheader/><failHeadline/>"
            "<failSubheader/></diplomacy>";
    }
    return xml + "</data>";
}

std::string MilitaryXml(const std::vector<std::string>& ids) {
    std::string xml = "<data>";
    for (const auto& id : ids) {
        xml += "<military id=\"" + id +
               "\"><description/><warTurn>0</warTurn><armedForce1>Army</armedForce1><armedForce2>None</"
               "armedForce2>"
               "<armedForce3>None</armedForce3><armedForce4>None</armedForce4><armedForce5>None</armedForce5>"
               "<successHeadline/><successSubheader/><failHeadline/><failSubheader/></military>";
    }
    return xml + "</data>";
}

std::string SpeechesXml(const std::vector<IssueType>& issues) {
    std::string xml = "<data>";
    for (const auto issue : issues) {
        xml += "<speech><issue>" + Name(issue) +
               "</issue><answer>Correct</answer><content>Line</content><type>Problem</type></speech>";
    }
    return xml + "</data>";
}

} // namespace

Settings TestSettings() {
    Settings settings;
    settings.generalSettings.maxApprovalRating = 100;
    settings.generalSettings.maxAgendaSupport = 100;
    settings.generalSettings.startApprovalRating = 60;
    settings.warSettings.endWarThreshold = 10;
    // Six places with two reserved leave four for tasks that are not military, a split the slot
    // tests count on.
    settings.tasks.maxQueuedTasks = 6;
    settings.tasks.reservedMilitarySlots = 2;
    settings.turns.resize(2);
    return settings;
}

CoreWorld::CoreWorld(const TestContent& content, Settings normal, Settings hard) {
    const ContentFiles files;
    _files = {
        {files.warFile, "<data/>"},
        {files.billsFile, BillsXml(content.bills)},
        {files.diplomacyFile, DiplomacyXml(content.diplomacy)},
        {files.militaryFile, MilitaryXml(content.military)},
        {files.issueFile, "<data/>"},
        {files.nationsFile, "<data/>"},
        {files.speechesFile, SpeechesXml(content.speeches)},
        {files.intermissionFile, "<data/>"},
        {files.helpFile, "<data/>"},
    };
    // The reader captures this and looks up _files on each call, so the map has to be filled
    // before LoadAll and the world must stay at one address. A path outside the map gives nullopt,
    // as an unreadable file does in FolderReader.
    _content =
        std::make_unique<ContentManager>([this](const std::string& path) -> std::optional<std::string> {
            const auto found = _files.find(path);
            return found == _files.end() ? std::nullopt : std::optional<std::string>(found->second);
        });
    const auto error = _content->LoadAll();
    // A non-fatal check, because GoogleTest's ASSERT macros return from the function and cannot be
    // used in a constructor.
    EXPECT_FALSE(error.has_value()) << (error ? error->Message() : "");
    // Difficulty is fetched through a callback instead of being copied, so the settings manager
    // can follow a change made to the session later.
    _settings = std::make_unique<SettingsManager>(std::move(normal), std::move(hard),
                                                  [this] { return session.difficulty(); });
}
