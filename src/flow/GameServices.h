#pragma once

#include <functional>
#include <string>

class GameSession;

// What the game controller asks of the save manager and the web client. The app plugs in the real
// ones; the stand-in keeps the last save in memory and has nobody signed in.
class GameServices {
public:
    virtual ~GameServices() = default;

    // Saves the session and reports through exactly one of the callbacks.
    virtual void Save(GameSession& session, std::function<void()> onSuccess, std::function<void()> onFailure);
    virtual bool isUserLoggedIn() const;
    virtual void SetStatistic(const std::string& name, const std::string& value);
    virtual void CommitStatistics();
    virtual void StartHeartbeat();

    // The text of the last save kept in memory when there is no save manager.
    const std::string& savedText() const { return _savedText; }

private:
    std::string _savedText;
};
