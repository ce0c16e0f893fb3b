/*
 * Holds a group's opacity and pointer flags as plain values for other code to read through the
 * getters.
 */
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

namespace Platform {

// Fades a whole subtree and can make it ignore pointers.
class CanvasGroup : public Component {
    FT_COMPONENT(CanvasGroup)

public:
    float alpha() const { return _alpha; }
    // Stored as given, without clamping to the range 0 to 1.
    void setAlpha(float alpha) { _alpha = alpha; }
    bool interactable() const { return _interactable; }
    void setInteractable(bool value) { _interactable = value; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    // Unlike the other setters, this also marks the scene's shape as changed once attached.
    void setBlocksRaycasts(bool value);

    void Configure(const LayoutFields& fields) override;

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

} // namespace Platform
