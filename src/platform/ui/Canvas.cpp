/*
 * Keeps a UI layer scaled to the output. Scene resizes, enabling and the reference and match
 * setters all lead to Refresh, which derives one scale and writes the node's whole rect, so values
 * set there by hand are overwritten.
 */
#include "platform/ui/Canvas.h"

#include "platform/resource/LayoutFields.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void Canvas::CreateLayers(Scene& scene) {
    const char* names[] = {BACK, MID, FRONT};
    for (int i = 0; i < 3; ++i) {
        // A layer that already exists keeps its own sort order; a new one gets its index, 0 for
        // back to 2 for front.
        if (Find(scene, names[i]) != nullptr) {
            continue;
        }
        Node& node = scene.root().AddChild(names[i]);
        node.AddComponent<Canvas>().setSortOrder(i);
    }
}

Canvas* Canvas::Find(Scene& scene, std::string_view name) {
    Node* node = scene.root().Find(name);
    return node != nullptr ? node->GetComponent<Canvas>() : nullptr;
}

void Canvas::setReferenceResolution(Vec2 reference) {
    // Refresh divides by both sides, so a reference that is not positive is ignored.
    if (reference.x > 0 && reference.y > 0) {
        _reference = reference;
        Refresh();
    }
}

void Canvas::setMatch(float match) {
    _match = std::clamp(match, 0.0f, 1.0f);
    Refresh();
}

void Canvas::setSortOrder(int order) {
    _sortOrder = order;
    if (attached()) {
        node().scene().MarkShapeChanged();
    }
}

void Canvas::Configure(const LayoutFields& fields) {
    _sortOrder = fields.Int("sortOrder", _sortOrder);
    _reference = fields.Vector("referenceResolution", _reference);
    _match = std::clamp(fields.Float("match", _match), 0.0f, 1.0f);
}

void Canvas::Awake() {
    Refresh();
}

void Canvas::OnEnable() {
    _resize = node().scene().onResize.Subscribe([this](Vec2) { Refresh(); });
    // Resizes are not heard while disabled, so catch up with the current output size.
    Refresh();
}

void Canvas::OnDisable() {
    _resize.Reset();
}

void Canvas::Refresh() {
    const Vec2 output = node().scene().outputSize();
    // An empty output has no usable logarithm; the last scale and rect stay.
    if (output.x <= 0 || output.y <= 0) {
        return;
    }
    // Blend in log space, so that doubling one side counts as much as halving the other.
    const float logWidth = std::log2(output.x / _reference.x);
    const float logHeight = std::log2(output.y / _reference.y);
    // At match 0.5, a 960x2160 output against 1920x1080 gives logs of -1 and 1, which blend to 0:
    // scale 1.
    _scale = std::exp2(logWidth + (logHeight - logWidth) * _match);
    RectTransform& r = node().rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {0, 0};
    r.pivot = {0, 0};
    r.position = {0, 0};
    r.rotation = 0;
    r.size = {output.x / _scale, output.y / _scale};
    r.scale = {_scale, _scale, 1};
}

} // namespace Platform
