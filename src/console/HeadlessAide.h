#pragma once

#include "flow/AideChannel.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class Game;

// The automatic player of a console-script run, plugged in as the game's aide: shows each message in
// turn with the clock paused, as the aide screen does, and answers it like a player who accepts
// everything.
class HeadlessAide : public AideChannel {
public:
    explicit HeadlessAide(Game& game) : _game(game) {}
    ~HeadlessAide() override;
    HeadlessAide(const HeadlessAide&) = delete;
    HeadlessAide& operator=(const HeadlessAide&) = delete;

    bool Show(std::unique_ptr<AideMessage> message) override;
    bool Hide() override;
    bool visible() const override { return _current != nullptr; }
    int queuedMessageCount() const override { return static_cast<int>(_queue.size()); }

    // Every message put on screen, in order: a text message as its keys joined by commas, the
    // others as "Military:<task id>", "War:<war id>" and "Peace:<task id>".
    const std::vector<std::string>& shown() const { return _shown; }
    // Game seconds a message stays up before it is answered; 0 answers on the next frame.
    void setSecondsPerMessage(float seconds) { _secondsPerMessage = seconds; }

private:
    void Present(std::unique_ptr<AideMessage> message);
    std::unique_ptr<AideMessage> NextValid();
    Platform::Routine AnswerLater();
    void Answer();

    Game& _game;
    std::unique_ptr<AideMessage> _current;
    std::deque<std::unique_ptr<AideMessage>> _queue;
    std::vector<std::string> _shown;
    Platform::RoutineHandle _answer;
    float _secondsPerMessage = 0;
    bool _timeWasPaused = false;
};
