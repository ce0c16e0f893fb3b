#pragma once

#include "flow/AideMessage.h"
#include "platform/event/Event.h"

#include <memory>

// Where the game and the message manager send the aide's messages. The app plugs in the aide screen,
// a scripted run its automatic player; until then the game uses a NoAide.
class AideChannel {
public:
    virtual ~AideChannel() = default;

    // True when shown now, false when queued or refused.
    virtual bool Show(std::unique_ptr<AideMessage> message) = 0;
    // Shows the next valid queued message instead of hiding when there is one.
    virtual bool Hide() = 0;
    virtual bool visible() const = 0;
    virtual int queuedMessageCount() const = 0;

    // Raised when the aide has left the screen.
    Platform::Event<> onHidden;
};

// The controller's aide until one is plugged in: every message is dropped.
class NoAide final : public AideChannel {
public:
    bool Show(std::unique_ptr<AideMessage>) override { return false; }
    bool Hide() override { return true; }
    bool visible() const override { return false; }
    int queuedMessageCount() const override { return 0; }
};
