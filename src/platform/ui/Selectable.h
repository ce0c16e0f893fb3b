#pragma once

#include "platform/event/Event.h"
#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/ui/Focusable.h"
#include "platform/ui/PointerHandler.h"

#include <string>

namespace Platform {

class Graphic;

// The shared part of controls: interactable, and a tint on a target graphic (its own graphic unless
// the layout names another node) for the normal, hovered, pressed and disabled looks. Interactable
// controls take keyboard focus unless the layout says `focusable="false"`. The hovered look shows from
// the pointer until a key shows the focus, so that only what the player used last is highlighted.
class Selectable : public Component, public PointerHandler, public Focusable {
public:
    enum class State { Normal, Hovered, Pressed, Disabled };

    bool interactable() const { return _interactable; }
    void setInteractable(bool interactable);
    // Interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    State state() const;
    bool hovered() const { return _hovered; }
    bool pressed() const { return _pressed; }

    Color normalColor{1, 1, 1, 1};
    Color hoverColor{0.92f, 0.92f, 0.92f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    Graphic* targetGraphic() const { return _target; }
    void setTargetGraphic(Graphic* graphic);

    // Every pointer event the control receives (enter, exit, down, up, click), interactable or not;
    // interface sounds and pointer listeners attach here.
    Event<PointerEventType, const PointerEventData&> onPointerEvent;

    bool HandlesPointer(PointerEventType type) const override;
    void OnPointer(PointerEventType type, const PointerEventData& data) override;
    void Configure(const LayoutFields& fields) override;

    bool CanFocus() const override { return _focusable && IsInteractable(); }
    int focusOrder() const override { return _focusOrder; }

protected:
    // A click released over the control; called whether or not it is interactable.
    virtual void OnClick() {}
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ApplyTint();

private:
    bool _interactable = true;
    bool _hovered = false;
    bool _pressed = false;
    bool _keyboard = false; // the focus shows, so the pointer's hover does not
    bool _focusable = true;
    int _focusOrder = 0;
    std::string _targetPath;
    Graphic* _target = nullptr;
};

} // namespace Platform
