#include "platform/ui/Graphic.h"

#include "platform/resource/LayoutFields.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace Platform {

bool Graphic::ContainsScreenPoint(Vec2 point) const {
    // Undoing the world transform turns a rotated or scaled node back into a plain rectangle.
    const Vec2 local = node().worldTransform().Inverse().Apply(point);
    const Rect r = node().localRect();
    return local.x >= r.x && local.y >= r.y && local.x <= r.x + r.width && local.y <= r.y + r.height;
}

// What the pointer can hit is part of the tree's shape.
void Graphic::setRaycastTarget(bool value) {
    _raycastTarget = value;
    // Taking the component marks its node's tree anyway.
    if (attached()) {
        node().scene().MarkShapeChanged();
    }
}

void Graphic::Configure(const LayoutFields& fields) {
    _color = fields.ColorValue("color", _color);
    // Read after "color", so it replaces that colour's alpha.
    if (fields.Has("alpha")) {
        _color.a = fields.Float("alpha", _color.a);
    }
    _raycastTarget = fields.Bool("raycastTarget", _raycastTarget);
}

Color Graphic::DrawColor(float groupAlpha) const {
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a * groupAlpha};
}

} // namespace Platform
