/*
 * Turns what the screens show into queued pointer or key events, one press at a time. BeforeFrame
 * drives it: it first carries on a press begun on an earlier frame, and only when none is open and
 * the think time has passed does it ask Choose, or AtCertificate once the certificate shows, for a
 * new target. _keyDown, _keyTargetPath and _pressedAt carry the open press from frame to frame,
 * while _nextAction and _lastPress set the pace. Report sums up the run from the counters, the
 * collected log messages and the screens.
 */
#include "bot/AutoPlayer.h"

#include "flow/Game.h"
#include "platform/input/InputEvent.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/service/Log.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/UiInput.h"
#include "views/common/GenericMessageView.h"
#include "views/end/CertificateControl.h"
#include "views/end/CertificateView.h"

#include <algorithm>

namespace {

// Long enough for the certificate's entrance to settle before the run ends on it.
constexpr double CERTIFICATE_SETTLE_SECONDS = 1.0;
// A person who pressed something waits this long for it to answer before pressing it again; the
// walk to a building takes longer.
constexpr double SAME_PRESS_SECONDS = 2.0;
constexpr double SAME_BUILDING_SECONDS = 10.0;
// After this many covered picks Choose gives up, and BeforeFrame looks again after the think time.
constexpr std::size_t MAX_COVERED_CHOICES = 8;
// More presses of Tab than any screen has stops: the element is out of the keyboard's reach.
constexpr int MAX_TABS = 80;
constexpr std::string_view PRINT = "Buttons/Print";

// Reads the first run of digits and ignores what stands around it: "about 45 points" gives 45, and
// text without digits gives 0.
int ToInt(const std::string& text) {
    int value = 0;
    bool any = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            any = true;
        } else if (any) {
            break;
        }
    }
    return value;
}

} // namespace

// _choices keeps a reference to _knowledge, so _knowledge has to stay declared before it. The
// listeners capture this, which ties the object to its address.
AutoPlayer::AutoPlayer(Platform::Engine& engine, BotOptions options)
    : _engine(engine), _options(options), _reader(engine), _choices(options, _knowledge) {
    _startTime = _engine.time().time();
    _nextAction = _startTime + _options.thinkSeconds;
    _log = Platform::Log::onMessage().Subscribe([this](Platform::LogLevel level, const std::string& message) {
        if (level == Platform::LogLevel::Warning) {
            _warnings.push_back(message);
        } else if (level == Platform::LogLevel::Error) {
            _errors.push_back(message);
        }
    });
    // The game has to exist before the bot is built; otherwise nothing counts turns and the report
    // shows 0.
    if (Game::instance != nullptr) {
        _turnStarted = Game::instance->onTurnStarted.Subscribe([this] { ++_turns; });
    }
}

std::optional<BotTarget> AutoPlayer::Choose() {
    std::vector<BotScreen> screens = _reader.Read();
    // Looking behind every element is slow; only the chosen one is checked, and a covered one is
    // passed over for the next choice.
    for (std::size_t attempt = 0; attempt < MAX_COVERED_CHOICES; ++attempt) {
        std::optional<BotTarget> target = _choices.Next(screens);
        if (!target.has_value() || _reader.Reachable(*target)) {
            return target;
        }
        // Next is asked afresh without the covered node, so a strategy that guesses draws again.
        // Choices::Pressed is not told of rejected picks.
        for (BotScreen& screen : screens) {
            std::erase_if(screen.targets, [&](const BotTarget& t) { return t.node == target->node; });
        }
    }
    return std::nullopt;
}

// An open message decides alone: without its Okay the answer is to wait, not to press Print behind
// it. Targets are returned as copies because the list read here ends with the call.
std::optional<BotTarget> AutoPlayer::AtCertificate() const {
    const std::vector<BotScreen> screens = _reader.Read();
    for (const BotScreen& screen : screens) {
        if (screen.view == GenericMessageView::componentName) {
            // The message places its one button in the middle slot or beside another.
            const BotTarget* okay = screen.FindEnding("Okay");
            return okay != nullptr ? std::optional<BotTarget>(*okay) : std::nullopt;
        }
    }
    for (const BotScreen& screen : screens) {
        if (screen.view == CertificateView::componentName && _printed < _options.prints) {
            const BotTarget* print = screen.Find(PRINT);
            return print != nullptr ? std::optional<BotTarget>(*print) : std::nullopt;
        }
    }
    return std::nullopt;
}

// Queues only the key going down. BeforeFrame sends the release on its next call, so each Tab of a
// walk takes two frames.
void AutoPlayer::Tap(Platform::Key key) {
    _engine.QueueInput(Platform::KeyEvent{key, true, false, {}});
    _keyDown = key;
}

void AutoPlayer::StepKeys(double now) {
    const Platform::Node* target = _keyTarget.get();
    const Platform::Focusable* focused = _engine.input().focused();
    const Platform::Node* ring = focused != nullptr ? &Platform::FocusNavigation::NodeOf(*focused) : nullptr;
    // The focus stop and the chosen node need not be the same node; either may lie inside the
    // other.
    if (target != nullptr && ring != nullptr &&
        (ring == target || ring->IsDescendantOf(*target) || target->IsDescendantOf(*ring))) {
        // Enter ends the walk and falls through to the reset below, while Tab returns early and
        // leaves _keyTargetPath set, which brings BeforeFrame back here. A target that is gone
        // matches no branch and ends the walk without a key.
        Tap(Platform::Key::Enter);
    } else if (target != nullptr && ++_tabs <= MAX_TABS) {
        Tap(Platform::Key::Tab);
        return;
    } else if (target != nullptr) {
        Platform::Log::Warning("Autoplay cannot reach " + _keyTargetPath + " with the keyboard");
    }
    _keyTarget = {};
    _keyTargetPath.clear();
    _nextAction = now + _options.thinkSeconds;
}

// Only the latest press is held back. A "Map/" path pressed at 5.0 is barred until 15.0, another
// path until 7.0, and a different element can be pressed at once.
bool AutoPlayer::TooSoonAgain(const BotTarget& target, double now) const {
    const bool building = target.path.rfind("Map/", 0) == 0;
    return target.path == _lastPress &&
           now - _lastPressTime < (building ? SAME_BUILDING_SECONDS : SAME_PRESS_SECONDS);
}

void AutoPlayer::BeforeFrame() {
    ++_frames;
    _reader.Watch();
    const double now = _engine.time().time();
    const bool certificate = _reader.IsShown(CertificateView::componentName);
    // Set once and never cleared; -1 stands for a certificate not yet seen.
    if (certificate && _certificateSince < 0) {
        _certificateSince = now;
    }
    // The release comes before the next step of the walk, so two keys are never down together.
    if (_keyDown) {
        _engine.QueueInput(Platform::KeyEvent{*_keyDown, false, false, {}});
        _keyDown.reset();
        return;
    }
    if (!_keyTargetPath.empty()) {
        StepKeys(now);
        return;
    }
    // Down and Up fall on different frames, and Up goes to the point that was pressed even if the
    // element has moved since. The think time counts from the release.
    if (_pressedAt) {
        _engine.QueueInput(Platform::PointerEvent{Platform::PointerPhase::Up, *_pressedAt, 0});
        _pressedAt.reset();
        _nextAction = now + _options.thinkSeconds;
        return;
    }
    if (now < _nextAction) {
        return;
    }
    const std::optional<BotTarget> target = certificate ? AtCertificate() : Choose();
    if (!target || TooSoonAgain(*target, now)) {
        // Nothing to do yet: look again after a moment, as a person would.
        _nextAction = now + _options.thinkSeconds;
        return;
    }
    Platform::Log::Info("Autoplay presses " + target->path);
    _choices.Pressed(*target);
    _printed += certificate && target->path == PRINT ? 1 : 0;
    _lastPress = target->path;
    _lastPressTime = now;
    // The walk spans many frames, so it holds a node reference rather than the target. A target
    // without a node is clicked even in keys mode.
    if (_options.keys && target->node != nullptr) {
        _keyTarget = target->node->ref();
        _keyTargetPath = target->path;
        _tabs = 0;
        StepKeys(now);
        return;
    }
    _engine.QueueInput(Platform::PointerEvent{Platform::PointerPhase::Move, target->point, 0});
    _engine.QueueInput(Platform::PointerEvent{Platform::PointerPhase::Down, target->point, 0});
    _pressedAt = target->point;
}

// The last condition keeps the run going until the message that answers a print has been closed.
bool AutoPlayer::finished() const {
    return _certificateSince >= 0 &&
           _engine.time().time() - _certificateSince >= CERTIFICATE_SETTLE_SECONDS &&
           _printed >= _options.prints && !_reader.IsShown(GenericMessageView::componentName);
}

AutoPlayReport AutoPlayer::Report(double wallSeconds) const {
    AutoPlayReport report;
    report.strategy = std::string(BotStrategyName(_options.strategy));
    report.finished = finished();
    report.turns = _turns;
    report.views = _reader.everShown();
    report.frames = _frames;
    report.wallSeconds = wallSeconds;
    report.gameSeconds = _engine.time().time() - _startTime;
    report.warnings = _warnings;
    report.errors = _errors;
    // A view where nothing can be reached still gets its line, with the name and colon alone.
    if (!report.finished) {
        for (const BotScreen& screen : _reader.Read()) {
            std::string line = screen.view + ":";
            for (const BotTarget& target : screen.targets) {
                line += _reader.Reachable(target) ? " " + target.path : "";
            }
            report.lastScreens.push_back(std::move(line));
        }
    }
    if (report.finished) {
        for (const char* field : CertificateControl::FIELD_NODES) {
            const std::string text =
                _reader.TextAt(CertificateView::componentName, std::string("Certificate/Values/") + field);
            report.counters.emplace_back(field, text);
            // This field doubles as the score, which stays 0 for an unfinished term.
            if (std::string_view(field) == "ImpactPoints") {
                report.score = ToInt(text);
            }
        }
    }
    return report;
}
