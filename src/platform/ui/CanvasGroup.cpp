/*
 * Loads the group's values from layout fields, keeping the current value as each default, and
 * reports pointer blocking changes to the scene.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/resource/LayoutFields.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace Platform {

void CanvasGroup::setBlocksRaycasts(bool value) {
    _blocksRaycasts = value;
    // Without a node there is no scene to mark yet.
    if (attached()) {
        node().scene().MarkShapeChanged();
    }
}

void CanvasGroup::Configure(const LayoutFields& fields) {
    _alpha = fields.Float("alpha", _alpha);
    _interactable = fields.Bool("interactable", _interactable);
    _blocksRaycasts = fields.Bool("blocksRaycasts", _blocksRaycasts);
}

} // namespace Platform
