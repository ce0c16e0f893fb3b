/*
 * Sets war and turn 1 before saving, so both are stored.
 */
#include "flow/AideWarMessage.h"

#include "flow/Game.h"

void AideWarMessage::Accept(Game& game) const {
    game.session().setWarState(WarState::War);
    game.session().setWarTurn(1);
    game.SaveGame(0);
}
