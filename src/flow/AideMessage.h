#pragma once

#include <functional>

// A message for the aide to speak. The sender may subclass it to re-check, when the message leaves
// the aide's queue, whether it still applies, and to extend what happens once it is on screen.
class AideMessage {
public:
    enum class Expression : int { Neutral = 0, Disappointed = 1 };

    virtual ~AideMessage() = default;

    // Raised by Complete with the message, the moment the aide puts it on screen.
    std::function<void(AideMessage&)> onComplete;
    Expression expression = Expression::Neutral;

    virtual bool IsStillValid() { return true; }
    virtual void Complete();
};
