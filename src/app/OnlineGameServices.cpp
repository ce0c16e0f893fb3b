/*
 * Forwards each service call of the controller to the save manager or the web client and keeps no
 * state of its own.
 */
#include "app/OnlineGameServices.h"

#include "online/SaveManager.h"
#include "online/WebManager.h"

// The session argument is not read; SaveGame receives only the callbacks.
void OnlineGameServices::Save(GameSession&, std::function<void()> onSuccess,
                              std::function<void()> onFailure) {
    _saves.SaveGame(std::move(onSuccess), std::move(onFailure));
}

bool OnlineGameServices::isUserLoggedIn() const {
    return _web.isLoggedIn();
}

void OnlineGameServices::SetStatistic(const std::string& name, const std::string& value) {
    _web.SetStat(name, value);
}

void OnlineGameServices::CommitStatistics() {
    _web.CommitStats({}, {});
}

void OnlineGameServices::StartHeartbeat() {
    _web.StartHeartbeat();
}
