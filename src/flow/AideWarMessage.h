#pragma once

#include "flow/AideMessage.h"

class Game;
class WarContent;

// War is declared; signing or vetoing the declaration leads to the same war.
class AideWarMessage : public AideMessage {
public:
    explicit AideWarMessage(const WarContent& content) : content(&content) {}

    // The declaration was answered: the war begins and the game is saved at once.
    void Accept(Game& game) const;

    const WarContent* content;
};
