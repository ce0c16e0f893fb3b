/*
 * Applies one active flag to a node, to its descendants or to both. Configure takes the mode and
 * the flag from the layout, and Awake picks the scope and walks down through SetActiveRecursively.
 */
#include "util/ActivateOnAwake.h"

#include "platform/resource/LayoutFields.h"
#include "platform/scene/Node.h"

namespace Lanthorn::Util {

void ActivateOnAwake::Configure(const Platform::LayoutFields& fields) {
    const std::string mode = fields.String("mode", "");
    if (mode == "Both") {
        _mode = Mode::Both;
    } else if (mode == "Self") {
        _mode = Mode::Self;
    } else if (mode == "Children") {
        _mode = Mode::Children;
    } else if (!mode.empty()) {
        // An unknown mode is reported and the current one kept; a missing mode keeps it silently.
        fields.Error("mode", "expected Both, Self or Children");
    }
    _active = fields.Bool("active", _active);
}

void ActivateOnAwake::SetActiveRecursively(Platform::Node& root, bool active, bool ignoreScript) {
    if (!ignoreScript && root.GetComponent<ActivateOnAwake>() != nullptr) {
        return;
    }
    // Switching a node may run component code that destroys it, so the reference is tested before
    // each child is touched.
    const Platform::NodeRef alive = root.ref();
    root.SetActive(active);
    for (std::size_t i = 0; alive && i < root.childCount(); ++i) {
        SetActiveRecursively(root.child(i), active, false);
    }
}

void ActivateOnAwake::Awake() {
    Platform::Node& self = node();
    switch (_mode) {
    case Mode::Both:
        // Passes true because this node carries the component itself and would otherwise be
        // skipped.
        SetActiveRecursively(self, _active, true);
        break;
    case Mode::Self:
        self.SetActive(_active);
        break;
    case Mode::Children: {
        const Platform::NodeRef alive = self.ref();
        for (std::size_t i = 0; alive && i < self.childCount(); ++i) {
            SetActiveRecursively(self.child(i), _active, false);
        }
        break;
    }
    }
}

} // namespace Lanthorn::Util
