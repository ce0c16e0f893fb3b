#pragma once

#include "core/BaseTaskState.h"
#include "core/BillTaskState.h"
#include "core/DiplomacyTaskState.h"
#include "core/Enumerations.h"
#include "core/EventState.h"
#include "core/SessionValue.h"
#include "core/Settings.h"
#include "core/SpeechState.h"
#include "core/TutorialState.h"
#include "platform/event/Event.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The whole state of one playthrough, kept in one JSON document: the properties read and write its
// `general` and `stats` members directly, and the state objects wrap the nodes of its arrays through
// handles that find their node on each access. The four id lists live beside the document and enter
// it only when saving.
class GameSession {
public:
    using IdList = std::vector<std::string>;
    template <typename T>
    using StateList = std::vector<std::unique_ptr<T>>;

    // An empty session: no keys until Reset or Load.
    GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Platform::Event<const IdList&> onMailboxQueueChanged;
    Platform::Event<const std::string&, int, std::optional<TaskLocation>> onPlayerAddedTask;
    Platform::Event<const std::string&, int, std::optional<TaskLocation>> onPlayerRemovedTask;
    Platform::Event<WarState> onWartimeStatusChanged;
    // Old value, new value as stored, whether the HUD animates the change.
    Platform::Event<float, float, bool> onApprovalRatingChanged;
    Platform::Event<float, float, bool> onAgendaSupportChanged;
    Platform::Event<int> onCurrentTurnChanged;
    Platform::Event<const std::optional<std::string>&, std::optional<TaskLocation>> onCurrentTaskChanged;
    Platform::Event<const std::string&> onCurrentTaskCompleted;
    Platform::Event<IssueType> onIssueChanged;
    Platform::Event<AvatarType> onAvatarChanged;
    Platform::Event<AvatarType> onHouseSpeakerAvatarChanged;
    Platform::Event<AvatarType> onVpAvatarChanged;
    Platform::Event<bool> onMute;

    // general
    int uid() const;
    void setUid(int value);
    // A time span [d.]hh:mm:ss[.fffffff].
    std::string playtime() const;
    void setPlaytime(std::string_view value);
    // Local date and time of the last save (Platform::LocalDateTime text).
    std::string timeStamp() const;
    void setTimeStamp(std::string_view value);
    WarState warState() const;
    void setWarState(WarState value);
    GameDifficultyType difficulty() const;
    void setDifficulty(GameDifficultyType value);
    float approvalRating() const;
    bool hasSeenBillTutorial() const;
    void setHasSeenBillTutorial(bool value);
    bool hasSeenQueueTutorial() const;
    void setHasSeenQueueTutorial(bool value);
    int impactPoints() const;
    void setImpactPoints(int value);
    float agendaSupport() const;
    int endWarProgress() const;
    // Clamped to [0, endWarThreshold].
    void setEndWarProgress(int value);
    int currentCongressInviteId() const;
    void setCurrentCongressInviteId(int value);
    bool muted() const;
    void setMuted(bool value);
    int warTurn() const;
    void setWarTurn(int value);
    int currentTurn() const;
    void setCurrentTurn(int value);
    int warEndTurn() const;
    void setWarEndTurn(int value);
    float turnTime() const;
    void setTurnTime(float value);
    int waypointID() const;
    void setWaypointID(int value);
    IssueType issue() const;
    void setIssue(IssueType value);
    std::string warNationId() const;
    void setWarNationId(std::string_view value);
    GenderType gender() const;
    void setGender(GenderType value);
    AvatarType avatar() const;
    void setAvatar(AvatarType value);
    // None when no task is in hand; written only through SetCurrentTask.
    std::optional<std::string> currentTaskId() const;
    AvatarType houseSpeakerAvatar() const;
    void setHouseSpeakerAvatar(AvatarType value);
    AvatarType vpAvatar() const;
    void setVpAvatar(AvatarType value);

    // stats
    int billsSignedCorrectly() const;
    void setBillsSignedCorrectly(int value);
    int billsSignedIncorrectly() const;
    void setBillsSignedIncorrectly(int value);
    int badPoliciesVetoed() const;
    void setBadPoliciesVetoed(int value);
    int lawsDelegatedCorrectly() const;
    void setLawsDelegatedCorrectly(int value);
    int lawsDelegatedIncorrectly() const;
    void setLawsDelegatedIncorrectly(int value);
    int diplomaciesAsPresident() const;
    void setDiplomaciesAsPresident(int value);
    int correctMilitaryActions() const;
    void setCorrectMilitaryActions(int value);
    int incorrectMilitaryActions() const;
    void setIncorrectMilitaryActions(int value);
    int correctDiplomacies() const;
    void setCorrectDiplomacies(int value);
    int incorrectDiplomacies() const;
    void setIncorrectDiplomacies(int value);

    // Clamped to [0, maxApprovalRating]; raises onApprovalRatingChanged(old, stored, showEffect).
    void SetApproval(float amount, bool showEffect);
    // Clamped to [0, maxAgendaSupport]; raises onAgendaSupportChanged(old, stored, showEffect).
    void SetAgenda(float amount, bool showEffect);

    // State lists, in document order.
    const StateList<BillTaskState>& billTasks() const { return _billTasks; }
    const StateList<DiplomacyTaskState>& diplomacyTasks() const { return _diplomacyTasks; }
    const StateList<BaseTaskState>& militaryTasks() const { return _militaryTasks; }
    const StateList<SpeechState>& speeches() const { return _speeches; }
    const StateList<TutorialState>& tutorials() const { return _tutorials; }
    const StateList<EventState>& gameEvents() const { return _events; }

    // The first state with that id: bills, then diplomacy tasks, then military tasks.
    BaseTaskState* GetTask(std::string_view id) const;
    // The Available states of that kind, in document order.
    std::vector<BaseTaskState*> GetAvailableTasks(TaskType type) const;
    SpeechState* GetSpeech(std::string_view id) const;
    EventState* GetEvent(int id) const;
    EventState& AddEvent(std::unique_ptr<EventState> event);
    void ClearEvents();
    TutorialState* GetTutorial(TutorialType tutorial) const;

    // A new playthrough from the loaded content (ContentManager::instance).
    void Reset();
    // Replaces the state with saved text. Text that does not parse, or whose shape is not a save,
    // leaves the session as it was, logs the problem and returns false.
    bool Load(std::string_view text);
    std::string Save();

    // Queue and current task.
    const IdList& playerTasks() const { return _playerTasks; }
    void AddPlayerTask(const std::string& taskId, int index, std::optional<TaskLocation> fromLocation = {});
    void RemovePlayerTaskAt(int index, std::optional<TaskLocation> fromLocation = {});
    int RemovePlayerTask(const std::string& taskId, std::optional<TaskLocation> fromLocation = {});
    std::optional<std::string> DequeuePlayerTask(std::optional<TaskLocation> location = {});
    void ClearQueue();
    void SetCurrentTask(const std::optional<std::string>& taskId,
                        std::optional<TaskLocation> fromLocation = {});
    void CompleteCurrentTask();
    // Free queue slots for a task of that task's kind; may be zero or negative.
    int GetAvailableSlots(std::string_view taskId) const;

    // Mailbox.
    const IdList& mailboxQueue() const { return _mailboxQueue; }
    const IdList& mailboxToAdd() const { return _mailboxToAdd; }
    void AddMailboxTask(const std::string& taskId, bool immediate);
    void AddNewMailboxTasks();
    std::string DequeueMailboxTask();
    void ClearMailbox();
    void ReplaceWartimeDiplomacy();

    // Bills.
    const IdList& nextBills() const { return _nextBills; }
    BillTaskState* GetNextBill();

private:
    // A group of scalars; one that is missing is made as an empty object.
    SessionJson& Group(const char* key) const;
    SessionJson& General() const;
    SessionJson& Stats() const;
    SessionJson& Array(const char* key);
    SessionNode Root() const { return SessionNode(_document); }
    void SetMeter(const char* key, float amount, int Settings::General::*maximum,
                  Platform::Event<float, float, bool>& changed, bool showEffect);
    // Fills nextBills; false when the candidates ran out, keeping the ids drawn so far.
    bool DrawBillBatch();

    // Shared with the handles of the states, so states dropped after a reset or load still read
    // the document they were made over.
    std::shared_ptr<SessionJson> _document;
    StateList<BillTaskState> _billTasks;
    StateList<DiplomacyTaskState> _diplomacyTasks;
    StateList<BaseTaskState> _militaryTasks;
    StateList<SpeechState> _speeches;
    StateList<TutorialState> _tutorials;
    StateList<EventState> _events;
    IdList _mailboxToAdd;
    IdList _mailboxQueue;
    IdList _playerTasks;
    IdList _nextBills;
};
