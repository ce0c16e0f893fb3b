/*
 * Reads a scope's modal flag and cancel path from the layout, and looks the path up once in Awake.
 */
#include "platform/ui/FocusScope.h"

#include "platform/resource/LayoutFields.h"
#include "platform/scene/Node.h"

namespace Platform {

void FocusScope::Configure(const LayoutFields& fields) {
    _modal = fields.Bool("modal", _modal);
    _cancelPath = fields.String("cancel", _cancelPath);
}

void FocusScope::Awake() {
    if (_cancelPath.empty()) {
        return;
    }
    if (Node* cancel = BindNode(_cancelPath)) {
        _cancel = cancel->ref();
    }
}

Node* FocusScope::cancel() const {
    Node* node = _cancel.get();
    // Checked on each call, so a cancel node under a hidden parent counts as none.
    return node != nullptr && node->activeInHierarchy() ? node : nullptr;
}

} // namespace Platform
