/*
 * Passes a message's completion on to its callback, if set.
 */
#include "flow/AideMessage.h"

void AideMessage::Complete() {
    if (onComplete) {
        onComplete(*this);
    }
}
