#pragma once

#include "bot/BotStrategy.h"
#include "bot/ScreenReader.h"
#include "bot/TaskKnowledge.h"

#include <optional>
#include <random>
#include <string>
#include <vector>

// What the bot presses next, from what the screens show. Every strategy moves through the menus,
// messages and news; `good` and `careless` also go to work, one knowing the content, the other
// guessing; `idle` leaves every task alone.
class Choices {
public:
    Choices(const BotOptions& options, const TaskKnowledge& knowledge);

    // The element to press now, or none to wait for the screens to move on.
    std::optional<BotTarget> Next(const std::vector<BotScreen>& screens);

    // The element was pressed.
    void Pressed(const BotTarget& target);

private:
    std::optional<BotTarget> For(const BotScreen& screen);
    std::optional<BotTarget> Message(const BotScreen& screen) const;
    std::optional<BotTarget> Avatar(const BotScreen& screen) const;
    std::optional<BotTarget> Agenda(const BotScreen& screen) const;
    std::optional<BotTarget> Speech(const BotScreen& screen);
    std::optional<BotTarget> Map(const BotScreen& screen);
    std::optional<BotTarget> Hud(const BotScreen& screen) const;
    std::optional<BotTarget> OvalOffice(const BotScreen& screen);
    std::optional<BotTarget> Bill(const BotScreen& screen);
    std::optional<BotTarget> Department(const BotScreen& screen);
    std::optional<BotTarget> Forces(const BotScreen& screen);
    // Where the paper in hand goes: the right building, or for the careless bot one picked once per
    // paper among those that take it.
    std::string Destination();
    bool Coin();
    bool Working() const { return _options.strategy != BotStrategy::Idle; }

    BotOptions _options;
    const TaskKnowledge& _knowledge;
    std::mt19937 _random;
    int _avatar = 0;
    std::string _issue;
    bool _readHelp = false;
    std::string _guessedFor;
    std::string _guess;
};
