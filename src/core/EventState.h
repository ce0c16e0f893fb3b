#pragma once

#include "core/Enumerations.h"
#include "core/IState.h"

#include <string>
#include <string_view>

// A pending game event of the current turn.
class EventState : public IState {
public:
    // A new node with the next id of the run, a -1 time and nothing fired.
    EventState();
    // Wraps an existing node unchanged.
    explicit EventState(SessionJson& node);
    explicit EventState(SessionNode node);

    int id() const;
    void setId(int value);
    // A task id or "%%RANDOM%%" for task events; comma-separated localization keys for aide events.
    std::string contentId() const;
    void setContentId(std::string_view value);
    TaskType taskType() const;
    void setTaskType(TaskType value);
    GameEventType type() const;
    void setType(GameEventType value);
    bool hasFired() const;
    void setHasFired(bool value);
    bool isComplete() const;
    void setIsComplete(bool value);
    float time() const;
    void setTime(float value);
    // For a congress expiration event: the invitation it closes.
    int otherId() const;
    void setOtherId(int value);

    // Ids come from one counter for the whole run; a load moves it past the loaded ids so that no
    // new event shares an id with a loaded one.
    static void AdvanceIdsPast(int id);

private:
    inline static int _lastId = 0;
};
