#pragma once

#include "flow/AideMessage.h"

class DiplomacyTaskContent;
class Game;

// The peace mission that ended the war.
class AidePeaceMessage : public AideMessage {
public:
    explicit AidePeaceMessage(const DiplomacyTaskContent* content) : content(content) {}

    // The treaty was closed: peace, and the game is saved at once.
    void Accept(Game& game) const;

    // None when the letter's content is missing; the treaty is shown all the same.
    const DiplomacyTaskContent* content;
};
