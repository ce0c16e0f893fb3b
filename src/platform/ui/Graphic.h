#pragma once

#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/ui/DrawContext.h"

namespace Platform {

// A component that draws into its node's rectangle and can be hit by pointers.
class Graphic : public Component {
public:
    Color color() const { return _color; }
    void setColor(Color color) { _color = color; }
    float alpha() const { return _color.a; }
    void setAlpha(float alpha) { _color.a = alpha; }
    // A multiplier set by controls (hover and press tints), kept apart from the authored colour.
    Color tint() const { return _tint; }
    void setTint(Color tint) { _tint = tint; }
    bool raycastTarget() const { return _raycastTarget; }
    void setRaycastTarget(bool value);

    virtual void Draw(const DrawContext& context) = 0;

    // Whether a point in output pixels lies in the node's rectangle as drawn.
    bool ContainsScreenPoint(Vec2 point) const;

    void Configure(const LayoutFields& fields) override;

protected:
    Color DrawColor(float groupAlpha) const;

private:
    Color _color;
    Color _tint;
    bool _raycastTarget = true;
};

} // namespace Platform
