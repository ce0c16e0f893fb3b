/*
 * Compares the turn timer with the next quarter not yet pictured, starting afresh whenever the
 * turn number changes.
 */
#include "TermPictures.h"

#include "flow/Game.h"

#include <string>

std::optional<std::filesystem::path> TermPictures::Due(Game& game) {
    const int turn = game.session().currentTurn();
    if (turn != _turn) {
        _turn = turn;
        _taken = 0;
    }
    const Utils::Timer& timer = game.turnTimer();
    // With _taken at 1 the timer must reach 2/4, and the file name then says 50.
    if (_taken >= QUARTERS || timer.duration() <= 0 || !timer.active() ||
        timer.percent() < static_cast<float>(_taken + 1) / (QUARTERS + 1)) {
        return std::nullopt;
    }
    ++_taken;
    return _folder /
           ("turn" + std::to_string(turn) + "-" + std::to_string(_taken * 100 / (QUARTERS + 1)) + ".png");
}
