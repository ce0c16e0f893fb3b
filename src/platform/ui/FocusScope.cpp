/*
 * Turns the layout's cancel and shares paths into node references when the scope awakes, then
 * answers queries from those references.
 */
#include "platform/ui/FocusScope.h"

#include "platform/resource/LayoutFields.h"
#include "platform/scene/Node.h"

namespace Platform {

void FocusScope::Configure(const LayoutFields& fields) {
    _modal = fields.Bool("modal", _modal);
    _cancelPath = fields.String("cancel", _cancelPath);
    _sharedPath = fields.String("shares", _sharedPath);
}

void FocusScope::Awake() {
    // An empty path leaves the reference unset, so the getter returns null.
    if (!_cancelPath.empty()) {
        if (Node* cancel = BindNode(_cancelPath)) {
            _cancel = cancel->ref();
        }
    }
    if (!_sharedPath.empty()) {
        if (Node* shared = BindNode(_sharedPath)) {
            _shared = shared->ref();
        }
    }
}

Node* FocusScope::shared() const {
    Node* node = _shared.get();
    // Visibility is checked at each call, so hiding or showing the node takes effect without
    // binding again.
    return node != nullptr && node->activeInHierarchy() ? node : nullptr;
}

Node* FocusScope::cancel() const {
    Node* node = _cancel.get();
    return node != nullptr && node->activeInHierarchy() ? node : nullptr;
}

} // namespace Platform
