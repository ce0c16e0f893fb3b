/*
 * Holds one game session as a JSON document and gives typed access to it. Single values live in
 * the "general" and "stats" groups, while task, speech, tutorial and event states are handle
 * objects, each bound to one element of an array in the document. The four task id lists differ:
 * they are kept in members, read from the document by Load and written back only by Save. A new
 * session is empty until Reset or Load fills it. Reset raises change events through the setters it
 * calls, Load raises none.
 */
#include "core/GameSession.h"

#include "content/BillTaskContent.h"
#include "content/ContentManager.h"
#include "core/SessionWriter.h"
#include "core/SettingsManager.h"
#include "platform/service/JsonText.h"
#include "platform/service/LocalDateTime.h"
#include "platform/service/Log.h"
#include "platform/service/TimeSpan.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

namespace {

// Load and Save pair these keys by index with their local arrays of list members. The order here
// and in both arrays must be the same, or one list would be stored under another's key.
constexpr const char* ID_LIST_KEYS[] = {"mailboxToAdd", "mailboxQueue", "playerTasks", "nextBills"};
// The arrays whose elements must be objects, because Load wraps each element in a state. Only
// ShapeProblem reads this table, so a new state array has to be added here to be checked.
constexpr const char* STATE_ARRAY_KEYS[] = {"billsTasks", "diplomacyTasks", "militaryTasks",
                                            "speeches",   "tutorials",      "events"};

// Null while there is no settings manager. Callers then go without the configured limits or start
// values, so a session also works without loaded settings.
const Settings* ActiveSettings() {
    return SettingsManager::instance ? &SettingsManager::instance->settings() : nullptr;
}

// Points each state at the element of the array under `key` at its position.
template <typename T>
void Bind(GameSession::StateList<T>& list, const SessionNode& root, const char* key) {
    // Positions are the only link between a state and its element, so the array must already be in
    // the document, in the same order as the list and with at least as many elements.
    const SessionNode array = root.Member(key);
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i]->setNode(array.Element(i));
    }
}

// One state per element of the array under `key`, each wrapping its element unchanged.
template <typename T>
void Wrap(GameSession::StateList<T>& list, const SessionNode& root, const char* key) {
    list.clear();
    const SessionJson& document = root.get();
    // A missing key is no failure: the list was cleared above and simply stays empty.
    const auto found = document.find(key);
    if (found == document.end()) {
        return;
    }
    const SessionNode array = root.Member(key);
    // Taking the size as the number of states relies on ShapeProblem having accepted the document,
    // so that the value is an array of objects.
    for (std::size_t i = 0; i < found->size(); ++i) {
        list.push_back(std::make_unique<T>(array.Element(i)));
    }
}

// Why parsed text cannot be a save, or empty when it can.
std::string ShapeProblem(const SessionJson& document) {
    // Comes first because find reports nothing on a value that is not an object: without this
    // check a root such as [1, 2] would pass all the tests below.
    if (!document.is_object()) {
        return "the root is not an object";
    }
    // A null group, as an earlier version could write, reads as an empty one.
    for (const char* key : {"general", "stats"}) {
        const auto found = document.find(key);
        if (found != document.end() && !found->is_object() && !found->is_null()) {
            return std::string("\"") + key + "\" is not an object";
        }
    }
    for (const char* key : STATE_ARRAY_KEYS) {
        const auto found = document.find(key);
        // An absent array is allowed, as Wrap turns it into an empty list; only a present value of
        // the wrong kind is refused.
        if (found == document.end()) {
            continue;
        }
        if (!found->is_array()) {
            return std::string("\"") + key + "\" is not an array";
        }
        for (std::size_t i = 0; i < found->size(); ++i) {
            const SessionJson& node = (*found)[i];
            // Names the element for the log, for example "billsTasks[2]"; a bad policy inside it
            // extends this to "billsTasks[2].policies[0] is not an object".
            const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
            if (!node.is_object()) {
                return where + " is not an object";
            }
            // Checked on the elements of each state array, although only bill states read the key.
            // The policies get the same test as the states because BillTaskState wraps each of
            // them too.
            const auto policies = node.find("policies");
            if (policies == node.end()) {
                continue;
            }
            if (!policies->is_array()) {
                return where + ".policies is not an array";
            }
            for (std::size_t p = 0; p < policies->size(); ++p) {
                if (!(*policies)[p].is_object()) {
                    return where + ".policies[" + std::to_string(p) + "] is not an object";
                }
            }
        }
    }
    for (const char* key : ID_LIST_KEYS) {
        const auto found = document.find(key);
        if (found == document.end()) {
            continue;
        }
        if (!found->is_array()) {
            return std::string("\"") + key + "\" is not an array";
        }
        for (std::size_t i = 0; i < found->size(); ++i) {
            // Any other scalar passes, so an id stored as the number 12 is accepted and Load turns
            // it into text. Objects, arrays and null are refused.
            if ((*found)[i].is_structured() || (*found)[i].is_null()) {
                return std::string(key) + "[" + std::to_string(i) + "] is not a task id";
            }
        }
    }
    return {};
}

} // namespace

// Only an empty root object is created. The document is held by a shared pointer so that it can be
// replaced as a whole while node handles still keep the previous one alive.
GameSession::GameSession() : _document(std::make_shared<SessionJson>(SessionJson::object())) {}

// Returns the group under the key and creates it when it is missing, null or otherwise not an
// object. Constness covers the pointer and not the document behind it, so even a getter may add an
// empty group. The reference belongs to the current document and must not be kept across Reset or
// Load.
SessionJson& GameSession::Group(const char* key) const {
    SessionJson& group = (*_document)[key];
    if (!group.is_object()) {
        group = SessionJson::object();
    }
    return group;
}

SessionJson& GameSession::General() const {
    return Group("general");
}

SessionJson& GameSession::Stats() const {
    return Group("stats");
}

// The array counterpart of Group: a missing or unsuitable value is replaced by an empty array, so
// the caller can append without checking.
SessionJson& GameSession::Array(const char* key) {
    SessionJson& array = (*_document)[key];
    if (!array.is_array()) {
        array = SessionJson::array();
    }
    return array;
}

// general

int GameSession::uid() const {
    return SessionValue::ReadInt(General(), "uid");
}
void GameSession::setUid(int value) {
    SessionValue::WriteInt(General(), "uid", value);
}
std::string GameSession::playtime() const {
    return SessionValue::ReadString(General(), "playtime").value_or("");
}
void GameSession::setPlaytime(std::string_view value) {
    SessionValue::WriteString(General(), "playtime", value);
}
std::string GameSession::timeStamp() const {
    return SessionValue::ReadString(General(), "timeStamp").value_or("");
}
void GameSession::setTimeStamp(std::string_view value) {
    SessionValue::WriteString(General(), "timeStamp", value);
}
WarState GameSession::warState() const {
    return SessionValue::ReadEnum<WarState>(General(), "warState");
}
void GameSession::setWarState(WarState value) {
    // The value is stored before the event is raised, so a listener that asks the session already
    // sees the new state. The other setters that raise an event keep the same order.
    SessionValue::WriteEnum(General(), "warState", value);
    onWartimeStatusChanged.Raise(value);
}
GameDifficultyType GameSession::difficulty() const {
    return SessionValue::ReadEnum<GameDifficultyType>(General(), "difficulty");
}
void GameSession::setDifficulty(GameDifficultyType value) {
    SessionValue::WriteEnum(General(), "difficulty", value);
}
// Changes during play go through SetApproval, which limits the value and raises the event;
// agendaSupport pairs with SetAgenda in the same way.
float GameSession::approvalRating() const {
    return SessionValue::ReadFloat(General(), "approvalRating");
}
bool GameSession::hasSeenBillTutorial() const {
    return SessionValue::ReadBool(General(), "hasSeenBillTutorial");
}
void GameSession::setHasSeenBillTutorial(bool value) {
    SessionValue::WriteBool(General(), "hasSeenBillTutorial", value);
}
bool GameSession::hasSeenQueueTutorial() const {
    return SessionValue::ReadBool(General(), "hasSeenQueueTutorial");
}
void GameSession::setHasSeenQueueTutorial(bool value) {
    SessionValue::WriteBool(General(), "hasSeenQueueTutorial", value);
}
int GameSession::impactPoints() const {
    return SessionValue::ReadInt(General(), "impactPoints");
}
void GameSession::setImpactPoints(int value) {
    SessionValue::WriteInt(General(), "impactPoints", value);
}
float GameSession::agendaSupport() const {
    return SessionValue::ReadFloat(General(), "agendaSupport");
}
int GameSession::endWarProgress() const {
    return SessionValue::ReadInt(General(), "endWarProgress");
}
void GameSession::setEndWarProgress(int value) {
    const Settings* settings = ActiveSettings();
    // Without settings the threshold is the value itself, so only the lower limit of 0 applies.
    // With a threshold of 5, a value of 8 is stored as 5 and -2 as 0.
    const int threshold = settings ? settings->warSettings.endWarThreshold : value;
    SessionValue::WriteInt(General(), "endWarProgress", std::max(0, std::min(value, threshold)));
}
int GameSession::currentCongressInviteId() const {
    return SessionValue::ReadInt(General(), "currentCongressInviteId");
}
void GameSession::setCurrentCongressInviteId(int value) {
    SessionValue::WriteInt(General(), "currentCongressInviteId", value);
}
bool GameSession::muted() const {
    return SessionValue::ReadBool(General(), "muted");
}
void GameSession::setMuted(bool value) {
    SessionValue::WriteBool(General(), "muted", value);
    onMute.Raise(value);
}
int GameSession::warTurn() const {
    return SessionValue::ReadInt(General(), "warTurn");
}
void GameSession::setWarTurn(int value) {
    SessionValue::WriteInt(General(), "warTurn", value);
}
int GameSession::currentTurn() const {
    return SessionValue::ReadInt(General(), "currentTurn");
}
void GameSession::setCurrentTurn(int value) {
    SessionValue::WriteInt(General(), "currentTurn", value);
    onCurrentTurnChanged.Raise(value);
}
int GameSession::warEndTurn() const {
    return SessionValue::ReadInt(General(), "warEndTurn");
}
void GameSession::setWarEndTurn(int value) {
    SessionValue::WriteInt(General(), "warEndTurn", value);
}
float GameSession::turnTime() const {
    return SessionValue::ReadFloat(General(), "turnTime");
}
void GameSession::setTurnTime(float value) {
    SessionValue::WriteFloat(General(), "turnTime", value);
}
int GameSession::waypointID() const {
    return SessionValue::ReadInt(General(), "waypointID");
}
void GameSession::setWaypointID(int value) {
    SessionValue::WriteInt(General(), "waypointID", value);
}
IssueType GameSession::issue() const {
    return SessionValue::ReadEnum<IssueType>(General(), "issue");
}
void GameSession::setIssue(IssueType value) {
    SessionValue::WriteEnum(General(), "issue", value);
    onIssueChanged.Raise(value);
}
std::string GameSession::warNationId() const {
    return SessionValue::ReadString(General(), "warNationId").value_or("");
}
void GameSession::setWarNationId(std::string_view value) {
    SessionValue::WriteString(General(), "warNationId", value);
}
GenderType GameSession::gender() const {
    return SessionValue::ReadEnum<GenderType>(General(), "gender");
}
void GameSession::setGender(GenderType value) {
    SessionValue::WriteEnum(General(), "gender", value);
}
AvatarType GameSession::avatar() const {
    return SessionValue::ReadEnum<AvatarType>(General(), "avatar");
}
void GameSession::setAvatar(AvatarType value) {
    SessionValue::WriteEnum(General(), "avatar", value);
    onAvatarChanged.Raise(value);
}
std::optional<std::string> GameSession::currentTaskId() const {
    auto id = SessionValue::ReadString(General(), "currentTaskId");
    // Reset stores an empty text for "no current task", so an empty id and a missing one both come
    // back as nullopt and callers have one case to test.
    if (id && id->empty()) {
        return std::nullopt;
    }
    return id;
}
AvatarType GameSession::houseSpeakerAvatar() const {
    return SessionValue::ReadEnum<AvatarType>(General(), "houseSpeakerAvatar");
}
void GameSession::setHouseSpeakerAvatar(AvatarType value) {
    SessionValue::WriteEnum(General(), "houseSpeakerAvatar", value);
    onHouseSpeakerAvatarChanged.Raise(value);
}
AvatarType GameSession::vpAvatar() const {
    return SessionValue::ReadEnum<AvatarType>(General(), "vpAvatar");
}
void GameSession::setVpAvatar(AvatarType value) {
    SessionValue::WriteEnum(General(), "vpAvatar", value);
    onVpAvatarChanged.Raise(value);
}

// stats

int GameSession::billsSignedCorrectly() const {
    return SessionValue::ReadInt(Stats(), "billsSignedCorrectly");
}
// Like the other stats setters this stores a total and does not add to it; counting one more means
// reading the current number and writing it back increased.
void GameSession::setBillsSignedCorrectly(int value) {
    SessionValue::WriteInt(Stats(), "billsSignedCorrectly", value);
}
int GameSession::billsSignedIncorrectly() const {
    return SessionValue::ReadInt(Stats(), "billsSignedIncorrectly");
}
void GameSession::setBillsSignedIncorrectly(int value) {
    SessionValue::WriteInt(Stats(), "billsSignedIncorrectly", value);
}
int GameSession::badPoliciesVetoed() const {
    return SessionValue::ReadInt(Stats(), "badPoliciesVetoed");
}
void GameSession::setBadPoliciesVetoed(int value) {
    SessionValue::WriteInt(Stats(), "badPoliciesVetoed", value);
}
int GameSession::lawsDelegatedCorrectly() const {
    return SessionValue::ReadInt(Stats(), "lawsDelegatedCorrectly");
}
void GameSession::setLawsDelegatedCorrectly(int value) {
    SessionValue::WriteInt(Stats(), "lawsDelegatedCorrectly", value);
}
int GameSession::lawsDelegatedIncorrectly() const {
    return SessionValue::ReadInt(Stats(), "lawsDelegatedIncorrectly");
}
void GameSession::setLawsDelegatedIncorrectly(int value) {
    SessionValue::WriteInt(Stats(), "lawsDelegatedIncorrectly", value);
}
int GameSession::diplomaciesAsPresident() const {
    return SessionValue::ReadInt(Stats(), "diplomaciesAsPresident");
}
void GameSession::setDiplomaciesAsPresident(int value) {
    SessionValue::WriteInt(Stats(), "diplomaciesAsPresident", value);
}
int GameSession::correctMilitaryActions() const {
    return SessionValue::ReadInt(Stats(), "correctMilitaryActions");
}
void GameSession::setCorrectMilitaryActions(int value) {
    SessionValue::WriteInt(Stats(), "correctMilitaryActions", value);
}
int GameSession::incorrectMilitaryActions() const {
    return SessionValue::ReadInt(Stats(), "incorrectMilitaryActions");
}
void GameSession::setIncorrectMilitaryActions(int value) {
    SessionValue::WriteInt(Stats(), "incorrectMilitaryActions", value);
}
int GameSession::correctDiplomacies() const {
    return SessionValue::ReadInt(Stats(), "correctDiplomacies");
}
void GameSession::setCorrectDiplomacies(int value) {
    SessionValue::WriteInt(Stats(), "correctDiplomacies", value);
}
int GameSession::incorrectDiplomacies() const {
    return SessionValue::ReadInt(Stats(), "incorrectDiplomacies");
}
void GameSession::setIncorrectDiplomacies(int value) {
    SessionValue::WriteInt(Stats(), "incorrectDiplomacies", value);
}

// meters

void GameSession::SetApproval(float amount, bool showEffect) {
    // The meter is described by its key, the settings member holding its maximum and the event to
    // raise, which lets approval and agenda share the same limiting code in SetMeter.
    SetMeter("approvalRating", amount, &Settings::General::maxApprovalRating, onApprovalRatingChanged,
             showEffect);
}

void GameSession::SetAgenda(float amount, bool showEffect) {
    SetMeter("agendaSupport", amount, &Settings::General::maxAgendaSupport, onAgendaSupportChanged,
             showEffect);
}

void GameSession::SetMeter(const char* key, float amount, int Settings::General::*maximum,
                           Platform::Event<float, float, bool>& changed, bool showEffect) {
    // Has to be read before the write below, since the event reports both the old and the new
    // value.
    const float old = SessionValue::ReadFloat(General(), key);
    // The lower limit always applies, the upper one only with settings. With a maximum of 100, an
    // amount of 104 is stored as 100 and -3 as 0.
    float stored = std::max(0.0f, amount);
    if (const Settings* settings = ActiveSettings()) {
        stored = std::min(stored, static_cast<float>(settings->generalSettings.*maximum));
    }
    SessionValue::WriteFloat(General(), key, stored);
    // Reports the value as stored, after limiting, and not the requested amount. It is raised even
    // when nothing changed, so at a maximum of 100 a repeated request for 104 reports 100 and 100.
    changed.Raise(old, SessionValue::ReadFloat(General(), key), showEffect);
}

// states

BaseTaskState* GameSession::GetTask(std::string_view id) const {
    // Searches bills, then diplomacy, then military tasks and returns the first match, so an id
    // used in two lists would yield the earlier one. The session keeps ownership: the pointer is
    // good only until Reset or Load rebuilds the lists.
    for (const auto& state : _billTasks) {
        if (state->id() == id) {
            return state.get();
        }
    }
    for (const auto& state : _diplomacyTasks) {
        if (state->id() == id) {
            return state.get();
        }
    }
    for (const auto& state : _militaryTasks) {
        if (state->id() == id) {
            return state.get();
        }
    }
    return nullptr;
}

std::vector<BaseTaskState*> GameSession::GetAvailableTasks(TaskType type) const {
    std::vector<BaseTaskState*> available;
    // A generic lambda because the lists hold different state types; each pointer converts to the
    // common base when it is added. The result keeps the order of the list.
    const auto collect = [&](const auto& list) {
        for (const auto& state : list) {
            if (state->state() == BaseTaskState::State::Available) {
                available.push_back(state.get());
            }
        }
    };
    switch (type) {
    case TaskType::Bill:
        collect(_billTasks);
        break;
    case TaskType::Diplomacy:
        collect(_diplomacyTasks);
        break;
    case TaskType::Military:
        collect(_militaryTasks);
        break;
    }
    return available;
}

SpeechState* GameSession::GetSpeech(std::string_view id) const {
    for (const auto& state : _speeches) {
        if (state->id() == id) {
            return state.get();
        }
    }
    return nullptr;
}

EventState* GameSession::GetEvent(int id) const {
    for (const auto& state : _events) {
        if (state->id() == id) {
            return state.get();
        }
    }
    return nullptr;
}

EventState& GameSession::AddEvent(std::unique_ptr<EventState> event) {
    SessionJson& array = Array("events");
    // The event's JSON moves into the document first, which leaves the event on a moved-from node;
    // the next step points it at the new last element. Without that, later changes to the event
    // would miss the document and not be saved.
    array.push_back(std::move(event->json()));
    event->setNode(Root().Member("events").Element(array.size() - 1));
    _events.push_back(std::move(event));
    // The list owns the event through a pointer, so this reference survives later additions and
    // ends when the events are cleared, reset or loaded anew.
    return *_events.back();
}

// Array and list are emptied together, since AddEvent relies on both having the same length. The
// id counter is left alone, so the next event doesn't start over at 1.
void GameSession::ClearEvents() {
    (*_document)["events"] = SessionJson::array();
    _events.clear();
}

TutorialState* GameSession::GetTutorial(TutorialType tutorial) const {
    // The cast makes a negative value a very large index, so the one comparison below covers both
    // ends. A loaded session with fewer tutorials gives null for the missing ones.
    const auto index = static_cast<std::size_t>(tutorial);
    return index < _tutorials.size() ? _tutorials[index].get() : nullptr;
}

// reset, load, save

void GameSession::Reset() {
    // Listeners raised below may still read the old states; their handles keep the old document.
    _document = std::make_shared<SessionJson>(SessionJson::object());
    setUid(-1);
    setPlaytime(Platform::TimeSpan().ToString());
    setTimeStamp(Platform::LocalDateTime::Now().ToString());
    // Has to be written explicitly, because a missing key would read as war.
    setWarState(WarState::Peace);
    setDifficulty(GameDifficultyType::Normal);
    const Settings* settings = ActiveSettings();
    // Written directly and not through SetApproval, so that filling in the start value raises no
    // approval event. The agenda support below is handled the same way.
    SessionValue::WriteFloat(General(), "approvalRating",
                             settings ? static_cast<float>(settings->generalSettings.startApprovalRating)
                                      : 0.0f);
    setHasSeenBillTutorial(false);
    setHasSeenQueueTutorial(false);
    setImpactPoints(0);
    SessionValue::WriteFloat(General(), "agendaSupport", 0);
    SessionValue::WriteInt(General(), "endWarProgress", 0);
    setCurrentCongressInviteId(-1);
    setMuted(false);
    setWarTurn(-1);
    setCurrentTurn(-1);
    setWarEndTurn(-1);
    setTurnTime(0);
    setWaypointID(-1);
    setIssue(IssueType::Deficit);
    setWarNationId("");
    setGender(GenderType::Female);
    setAvatar(AvatarType::Avatar0);
    setBillsSignedCorrectly(0);
    setBillsSignedIncorrectly(0);
    setBadPoliciesVetoed(0);
    setLawsDelegatedCorrectly(0);
    setLawsDelegatedIncorrectly(0);
    setDiplomaciesAsPresident(0);
    setCorrectMilitaryActions(0);
    setIncorrectMilitaryActions(0);
    setCorrectDiplomacies(0);
    setIncorrectDiplomacies(0);
    SessionValue::WriteString(General(), "currentTaskId", "");

    // Removes from the end, so the indexes of the remaining tasks don't shift. The loop ends only
    // because each call shortens _playerTasks. It runs before the state lists are cleared, so
    // GetTask can still find the old tasks in the meantime.
    while (!_playerTasks.empty()) {
        RemovePlayerTaskAt(static_cast<int>(_playerTasks.size()) - 1);
    }
    SetCurrentTask(std::nullopt);

    _nextBills.clear();
    _playerTasks.clear();
    _mailboxQueue.clear();
    _mailboxToAdd.clear();
    _billTasks.clear();
    _diplomacyTasks.clear();
    _militaryTasks.clear();
    _speeches.clear();
    _tutorials.clear();
    _events.clear();

    // The new arrays are built outside the document. Each state below gives its JSON to one of
    // them and is left on a moved-from node until Bind connects it at the end, so the states must
    // not be read or changed in between.
    SessionJson bills = SessionJson::array();
    SessionJson diplomacy = SessionJson::array();
    SessionJson military = SessionJson::array();
    const ContentManager* content = ContentManager::instance;
    // Without content the session is still complete in shape: the task and speech arrays are
    // empty, while the tutorials are created as usual.
    if (!content) {
        Platform::Log::Warning(
            "GameSession.Reset: no content is loaded, so there are no task or speech states");
    } else {
        for (const auto& task : content->GetTasks()) {
            switch (task->type()) {
            case TaskType::Bill: {
                BillTaskState::Policies policies;
                // The cast is valid because the switch has just established a bill. The policy
                // states follow the order of the content and start out not vetoed.
                for (const auto& policy : static_cast<const BillTaskContent&>(*task).policies()) {
                    policies.push_back(std::make_unique<BillTaskState::PolicyState>(policy.id()));
                }
                auto state = std::make_unique<BillTaskState>(task->id(), std::move(policies));
                bills.push_back(std::move(state->json()));
                // JSON and state are appended in the same step, so both have the same index; Bind
                // depends on that.
                _billTasks.push_back(std::move(state));
                break;
            }
            case TaskType::Diplomacy: {
                auto state = std::make_unique<DiplomacyTaskState>(task->id());
                diplomacy.push_back(std::move(state->json()));
                _diplomacyTasks.push_back(std::move(state));
                break;
            }
            case TaskType::Military: {
                // Military tasks have no fields of their own, so the base state is used directly
                // and gets its type as an argument.
                auto state = std::make_unique<BaseTaskState>(task->id(), TaskType::Military);
                military.push_back(std::move(state->json()));
                _militaryTasks.push_back(std::move(state));
                break;
            }
            }
        }
    }

    SessionJson speeches = SessionJson::array();
    if (content) {
        for (const auto& speech : content->GetSpeeches()) {
            auto state = std::make_unique<SpeechState>(speech.id(), speech.issue());
            speeches.push_back(std::move(state->json()));
            _speeches.push_back(std::move(state));
        }
    }

    SessionJson tutorials = SessionJson::array();
    // Takes one state from each row of the name table, in table order, which makes the position
    // equal to the enumeration value that GetTutorial looks up.
    for (const auto& [tutorial, name] : Utils::EnumNames<TutorialType>::entries) {
        auto state = std::make_unique<TutorialState>(name);
        tutorials.push_back(std::move(state->json()));
        _tutorials.push_back(std::move(state));
    }

    SessionJson& document = *_document;
    document["billsTasks"] = std::move(bills);
    document["diplomacyTasks"] = std::move(diplomacy);
    document["militaryTasks"] = std::move(military);
    document["speeches"] = std::move(speeches);
    document["tutorials"] = std::move(tutorials);
    document["events"] = SessionJson::array();
    // Binding has to wait until the arrays have been moved into the document, because the states
    // are to point at the elements there. Events need no binding, as their list is empty.
    const SessionNode root = Root();
    Bind(_billTasks, root, "billsTasks");
    Bind(_diplomacyTasks, root, "diplomacyTasks");
    Bind(_militaryTasks, root, "militaryTasks");
    Bind(_speeches, root, "speeches");
    Bind(_tutorials, root, "tutorials");
}

bool GameSession::Load(std::string_view text) {
    std::string error;
    // Parsing and the shape check both work on a separate value. If either fails, the function
    // returns before touching any member, and the running session stays as it was.
    std::optional<SessionJson> parsed = Platform::JsonText::Parse<SessionJson>(text, error);
    if (!parsed) {
        Platform::Log::Error("GameSession.Load: the text is not valid JSON: " + error);
        return false;
    }
    if (const std::string problem = ShapeProblem(*parsed); !problem.empty()) {
        Platform::Log::Error("GameSession.Load: the text is not a saved session: " + problem);
        return false;
    }

    // From here on nothing is refused. The states of the previous session are replaced one list at
    // a time, and any pointers to them become invalid.
    _document = std::make_shared<SessionJson>(std::move(*parsed));
    const SessionNode root = Root();
    Wrap(_billTasks, root, "billsTasks");
    Wrap(_diplomacyTasks, root, "diplomacyTasks");
    Wrap(_militaryTasks, root, "militaryTasks");
    Wrap(_speeches, root, "speeches");
    Wrap(_tutorials, root, "tutorials");
    Wrap(_events, root, "events");
    // Wrapping leaves the id counter unchanged, so the loaded ids are reported here: with events 3
    // and 7, the next new one gets at least 8.
    for (const auto& event : _events) {
        EventState::AdvanceIdsPast(event->id());
    }

    IdList* lists[] = {&_mailboxToAdd, &_mailboxQueue, &_playerTasks, &_nextBills};
    for (std::size_t i = 0; i < std::size(ID_LIST_KEYS); ++i) {
        // Cleared before the lookup, so a list whose key is missing ends up empty and doesn't keep
        // ids from the previous session.
        lists[i]->clear();
        const auto found = _document->find(ID_LIST_KEYS[i]);
        if (found == _document->end()) {
            continue;
        }
        for (const auto& id : *found) {
            // Turns each scalar into text, so an id written as a number can still be compared with
            // the text ids of the states.
            lists[i]->push_back(SessionValue::ScalarText(id));
        }
    }
    return true;
}

std::string GameSession::Save() {
    // Only the id lists need copying: the other values are already in the document, because
    // setters and state handles write there directly.
    const IdList* lists[] = {&_mailboxToAdd, &_mailboxQueue, &_playerTasks, &_nextBills};
    for (std::size_t i = 0; i < std::size(ID_LIST_KEYS); ++i) {
        // Each array is rebuilt from nothing and replaces the stored one, so removed ids don't
        // linger. An empty list is written as an empty array, and ids go out as strings even if
        // they were loaded as numbers.
        SessionJson array = SessionJson::array();
        for (const auto& id : *lists[i]) {
            array.push_back(id);
        }
        (*_document)[ID_LIST_KEYS[i]] = std::move(array);
    }
    return SessionWriter::Write(*_document);
}
