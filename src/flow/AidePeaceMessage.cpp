/*
 * Sets peace before saving, so the save already holds it.
 */
#include "flow/AidePeaceMessage.h"

#include "flow/Game.h"

void AidePeaceMessage::Accept(Game& game) const {
    game.session().setWarState(WarState::Peace);
    game.SaveGame(0);
}
