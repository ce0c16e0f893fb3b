#pragma once

#include "flow/GameServices.h"

class SaveManager;
class WebManager;

// The controller's saving and statistics, through the save manager and the web client.
class OnlineGameServices : public GameServices {
public:
    OnlineGameServices(SaveManager& saves, WebManager& web) : _saves(saves), _web(web) {}

    void Save(GameSession& session, std::function<void()> onSuccess,
              std::function<void()> onFailure) override;
    bool isUserLoggedIn() const override;
    void SetStatistic(const std::string& name, const std::string& value) override;
    void CommitStatistics() override;
    void StartHeartbeat() override;

private:
    SaveManager& _saves;
    WebManager& _web;
};
