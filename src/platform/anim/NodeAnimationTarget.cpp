/*
 * Connects animation tracks to scene nodes. Bind resolves a path once, refuses a property the node
 * has no component for, and hands back a sink that carries the property and the layout position.
 * From then on values go straight through the sink, without another path lookup.
 */
#include "platform/anim/NodeAnimationTarget.h"

#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace Platform {

namespace {

// Holds the node weakly: a child destroyed under a running animator is simply no longer written.
class NodeSink : public PropertySink {
public:
    NodeSink(Node& node, AnimatedProperty property, Vec2 layoutPosition)
        : _node(node.ref()), _property(property), _layoutPosition(layoutPosition) {}

    void Write(const AnimatedValue& value) override {
        Node* node = _node.get();
        if (node == nullptr) {
            return;
        }
        const auto& n = value.numbers;
        RectTransform& rect = node->rect();
        switch (_property) {
        case AnimatedProperty::Position:
            rect.position = {n[0], n[1]};
            break;
        case AnimatedProperty::Offset:
            // Added to the stored layout position, not the current one, so repeated writes don't
            // pile up: layout (100, 40) with offset (10, -5) gives (110, 35) each time.
            rect.position = {_layoutPosition.x + n[0], _layoutPosition.y + n[1]};
            break;
        case AnimatedProperty::Size:
            rect.size = {n[0], n[1]};
            break;
        case AnimatedProperty::Scale:
            // Just x and y are animated; the node keeps its own z scale.
            rect.scale = {n[0], n[1], rect.scale.z};
            break;
        case AnimatedProperty::Rotation:
            rect.rotation = n[0];
            break;
        case AnimatedProperty::Active:
            node->SetActive(n[0] != 0);
            break;
        case AnimatedProperty::Alpha:
            // The canvas group takes precedence: on a node with both, the graphic's own alpha is
            // left alone.
            if (auto* group = node->GetComponent<CanvasGroup>()) {
                group->setAlpha(n[0]);
            } else if (auto* graphic = node->GetComponent<Graphic>()) {
                graphic->setAlpha(n[0]);
            }
            break;
        case AnimatedProperty::Color:
            if (auto* graphic = node->GetComponent<Graphic>()) {
                graphic->setColor({n[0], n[1], n[2], n[3]});
            }
            break;
        case AnimatedProperty::Fill:
            if (auto* image = node->GetComponent<Image>()) {
                image->setFillAmount(n[0]);
            }
            break;
        case AnimatedProperty::Sprite:
            if (auto* image = node->GetComponent<Image>()) {
                image->setSprite(value.text);
            }
            break;
        }
    }

private:
    NodeRef _node;
    AnimatedProperty _property;
    // Where the layout put the node.
    Vec2 _layoutPosition;
};

// Decides at bind time whether a write could have an effect. Its component checks must match those
// in Write, or a track would bind and then silently do nothing.
bool CanTake(const Node& node, AnimatedProperty property) {
    switch (property) {
    case AnimatedProperty::Alpha:
        return node.GetComponent<CanvasGroup>() != nullptr || node.GetComponent<Graphic>() != nullptr;
    case AnimatedProperty::Color:
        return node.GetComponent<Graphic>() != nullptr;
    case AnimatedProperty::Fill:
    case AnimatedProperty::Sprite:
        return node.GetComponent<Image>() != nullptr;
    case AnimatedProperty::Position:
    case AnimatedProperty::Offset:
    case AnimatedProperty::Size:
    case AnimatedProperty::Scale:
    case AnimatedProperty::Rotation:
    case AnimatedProperty::Active:
        return true;
    }
    return false;
}

} // namespace

std::unique_ptr<PropertySink> NodeAnimationTarget::Bind(const std::string& path, AnimatedProperty property) {
    Node* node = path.empty() ? &_root : _root.Find(path);
    if (node == nullptr || !CanTake(*node, property)) {
        return nullptr;
    }
    // try_emplace keeps the first position stored for the path, so a rebind while a clip has the
    // node displaced still measures offsets from the original place. It runs for each accepted
    // property, so an earlier bind of another one also fixes the origin.
    const Vec2 layoutPosition = _layoutPositions.try_emplace(path, node->rect().position).first->second;
    return std::make_unique<NodeSink>(*node, property, layoutPosition);
}

} // namespace Platform
