/*
 * Raises onClick from Press, but only while the button is active, enabled and interactable.
 */
#include "platform/ui/Button.h"

namespace Platform {

void Button::Press() {
    if (isActiveAndEnabled() && IsInteractable()) {
        onClick.Raise();
    }
}

} // namespace Platform
