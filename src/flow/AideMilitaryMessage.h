#pragma once

#include "flow/AideMessage.h"

class GameSession;
class MilitaryTaskContent;

// A new military request, handed over with its paper.
class AideMilitaryMessage : public AideMessage {
public:
    explicit AideMilitaryMessage(const MilitaryTaskContent& content) : content(&content) {}

    // The player closed the paper: the task is ready and goes into the hand, or to the end of the
    // queue when a task is already in hand, even a full one.
    void Accept(GameSession& session) const;

    const MilitaryTaskContent* content;
};
