/*
 * Stands in for the player by accepting aide messages on its own. Show presents a message or
 * queues it behind the current one; presenting records a description and schedules the answer, and
 * answering ends in Hide, which brings up the next valid message. The turn timer stays stopped
 * from the first message until the queue has run out.
 */
#include "console/HeadlessAide.h"

#include "content/DiplomacyTaskContent.h"
#include "content/MilitaryTaskContent.h"
#include "content/WarContent.h"
#include "flow/AideMilitaryMessage.h"
#include "flow/AidePeaceMessage.h"
#include "flow/AideTextMessage.h"
#include "flow/AideWarMessage.h"
#include "flow/Game.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Engine.h"
#include "platform/service/Log.h"

namespace {

// Builds the short text kept for each shown message: keys "A" and "B" become "A,B", and other
// kinds get a prefix and their content's id. A peace message may have no content, which gives just
// "Peace:".
std::string Describe(const AideMessage& message) {
    if (const auto* text = dynamic_cast<const AideTextMessage*>(&message)) {
        std::string keys;
        for (const std::string& key : text->keys) {
            keys += (keys.empty() ? "" : ",") + key;
        }
        return keys;
    }
    if (const auto* military = dynamic_cast<const AideMilitaryMessage*>(&message)) {
        return "Military:" + military->content->id();
    }
    if (const auto* war = dynamic_cast<const AideWarMessage*>(&message)) {
        return "War:" + war->content->id();
    }
    if (const auto* peace = dynamic_cast<const AidePeaceMessage*>(&message)) {
        return "Peace:" + (peace->content ? peace->content->id() : std::string());
    }
    return "Message";
}

} // namespace

HeadlessAide::~HeadlessAide() {
    _answer.Stop();
}

// True only when the message is presented right away; a null or queued one gives false.
bool HeadlessAide::Show(std::unique_ptr<AideMessage> message) {
    if (!message) {
        return false;
    }
    if (visible()) {
        _queue.push_back(std::move(message));
        Platform::Log::Info("Queued aide message.");
        return false;
    }
    Utils::Timer& timer = _game.turnTimer();
    // Remembered so that Hide restarts only a clock that was running before.
    _timeWasPaused = timer.active();
    if (_timeWasPaused) {
        timer.Stop();
    }
    Present(std::move(message));
    return true;
}

bool HeadlessAide::Hide() {
    // Tried before anything is cleared, so between two queued messages the timer stays stopped and
    // onHidden is not raised.
    if (auto next = NextValid()) {
        Present(std::move(next));
        return true;
    }
    if (!visible()) {
        return true;
    }
    _current.reset();
    // A turn that ended meanwhile keeps its clock stopped.
    if (_timeWasPaused && _game.isTurnActive()) {
        _game.turnTimer().Start();
    }
    // Reset before onHidden, because a handler may call Show, which sets the flag anew.
    _timeWasPaused = false;
    onHidden.Raise();
    return true;
}

void HeadlessAide::Present(std::unique_ptr<AideMessage> message) {
    _current = std::move(message);
    _shown.push_back(Describe(*_current));
    AideMessage& shown = *_current;
    shown.Complete();
    if (Platform::Engine::instance) {
        _answer = Platform::Engine::instance->routines().Start(AnswerLater());
    } else {
        // With no engine to wait on, the answer comes at once, and queued messages are worked
        // through by nested calls.
        Answer();
    }
}

std::unique_ptr<AideMessage> HeadlessAide::NextValid() {
    while (!_queue.empty()) {
        std::unique_ptr<AideMessage> next = std::move(_queue.front());
        _queue.pop_front();
        // Checked on leaving the queue, since the game may have moved on while the message waited.
        if (next->IsStillValid()) {
            return next;
        }
        Platform::Log::Info("Queued aide message no longer valid, discarding.");
    }
    return nullptr;
}

Platform::Routine HeadlessAide::AnswerLater() {
    // A delay of zero or less still waits one frame, so the answer does not come inside Show.
    if (_secondsPerMessage > 0) {
        co_await Platform::WaitSeconds(_secondsPerMessage);
    } else {
        co_await Platform::WaitFrame();
    }
    Answer();
}

void HeadlessAide::Answer() {
    if (!_current) {
        return;
    }
    if (const auto* military = dynamic_cast<const AideMilitaryMessage*>(_current.get())) {
        military->Accept(_game.session());
    } else if (const auto* war = dynamic_cast<const AideWarMessage*>(_current.get())) {
        war->Accept(_game);
    } else if (const auto* peace = dynamic_cast<const AidePeaceMessage*>(_current.get())) {
        peace->Accept(_game);
    }
    // Must come last: Hide replaces or frees the message the pointers above refer to. Plain text
    // messages need no acceptance and go straight here.
    Hide();
}
