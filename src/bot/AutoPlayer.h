#pragma once

#include "bot/AutoPlayReport.h"
#include "bot/BotStrategy.h"
#include "bot/Choices.h"
#include "bot/ScreenReader.h"
#include "bot/TaskKnowledge.h"
#include "platform/event/Subscription.h"
#include "platform/input/InputEvent.h"
#include "platform/scene/NodeRef.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform {
class Engine;
}

// Plays a term through the screens as a player would: it reads what is shown, moves the pointer
// onto one element and clicks it (or, with keys, tabs to it until the focus ring is on it and
// presses Enter), then waits a moment before the next. It never touches the
// session or the console; what it knows of the game comes from the shipped content.
class AutoPlayer {
public:
    AutoPlayer(Platform::Engine& engine, BotOptions options);
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Looks at the screens and presses at most one element; once before each frame.
    void BeforeFrame();
    // The certificate has been on screen long enough to read it.
    bool finished() const;
    // The run so far, with the certificate's fields once it is shown.
    AutoPlayReport Report(double wallSeconds) const;

private:
    // The choice among what the screens show that nothing covers.
    std::optional<BotTarget> Choose();
    // On the certificate: Okay on the message a print answered with, else Print while presses are left.
    std::optional<BotTarget> AtCertificate() const;
    // One key of the walk to the chosen element: Tab until it has the focus, then Enter.
    void StepKeys(double now);
    void Tap(Platform::Key key);
    bool TooSoonAgain(const BotTarget& target, double now) const;

    Platform::Engine& _engine;
    BotOptions _options;
    ScreenReader _reader;
    TaskKnowledge _knowledge;
    Choices _choices;
    std::optional<Platform::Vec2> _pressedAt;
    std::optional<Platform::Key> _keyDown;
    Platform::NodeRef _keyTarget;
    std::string _keyTargetPath;
    int _tabs = 0;
    double _nextAction = 0;
    std::string _lastPress;
    double _lastPressTime = 0;
    double _certificateSince = -1;
    int _printed = 0;
    double _startTime = 0;
    std::int64_t _frames = 0;
    int _turns = 0;
    std::vector<std::string> _warnings;
    std::vector<std::string> _errors;
    Platform::Subscription _log;
    Platform::Subscription _turnStarted;
};
