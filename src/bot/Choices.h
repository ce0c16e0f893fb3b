#pragma once

#include "bot/BotStrategy.h"
#include "bot/ScreenReader.h"

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

// What the bot presses next, from what the screens show. Every strategy moves through the menus,
// messages and news; `good` and `careless` also go to work, one knowing the content, the other
// guessing; `idle` leaves every task alone.
class Choices {
public:
    // Whether a speech line, as shown, is right for the agenda; none when the content has no such line.
    using SpeechJudge = std::function<std::optional<bool>(const std::string& line)>;

    Choices(const BotOptions& options, SpeechJudge judge);

    // The element to press now, or none to wait for the screens to move on.
    std::optional<BotTarget> Next(const std::vector<BotScreen>& screens);

    // The element was pressed.
    void Pressed(const BotTarget& target);

    int avatarIndex() const { return _avatar; }
    const std::string& issue() const { return _issue; }

private:
    std::optional<BotTarget> For(const BotScreen& screen);
    std::optional<BotTarget> Message(const BotScreen& screen) const;
    std::optional<BotTarget> Avatar(const BotScreen& screen) const;
    std::optional<BotTarget> Agenda(const BotScreen& screen) const;
    std::optional<BotTarget> Speech(const BotScreen& screen);
    std::optional<BotTarget> Map(const BotScreen& screen) const;
    bool Coin();

    BotOptions _options;
    SpeechJudge _judge;
    std::mt19937 _random;
    int _avatar = 0;
    std::string _issue;
    bool _readHelp = false;
};
