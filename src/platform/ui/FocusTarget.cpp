/*
 * Reads the node's place in the Tab order from its layout.
 */
#include "platform/ui/FocusTarget.h"

#include "platform/resource/LayoutFields.h"

namespace Platform {

void FocusTarget::Configure(const LayoutFields& fields) {
    _focusOrder = fields.Int("focusOrder", _focusOrder);
}

} // namespace Platform
