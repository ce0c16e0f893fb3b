/*
 * Keeps the tree of nodes: who owns whom, which nodes are active, when component hooks run, and
 * where each node lies. Changes to activity, parent or components compare the effective state
 * before and after, and PropagateActivation carries a difference down the subtree. Hooks may
 * change the tree while it is being walked, so the walks re-check the node, its components and its
 * children after calling out. Removal runs the hooks first and then passes ownership to the scene
 * through Bury. Sizes and transforms are worked out on demand by recursing up through the parents.
 */
#include "platform/scene/Node.h"

#include "platform/scene/BindError.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace Platform {

// _self is a shared cell holding this node's address; clearing it on destruction tells whoever
// still shares the cell that the node is gone.
Node::Node(Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _self(std::make_shared<Node*>(this)) {}

Node::~Node() {
    *_self = nullptr;
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n != nullptr; n = n->_parent) {
        if (!n->_active) {
            return false;
        }
    }
    // A node without a parent is active only if it is the scene's root, so one that was just
    // detached counts as inactive.
    return !_destroyed && (_parent != nullptr || this == &_scene->root());
}

void Node::SetActive(bool active) {
    if (_active == active) {
        return;
    }
    // Under an inactive ancestor both readings are false: only the flag changes, and hooks wait
    // until the ancestor is activated.
    const bool was = activeInHierarchy();
    _active = active;
    _scene->MarkShapeChanged();
    const bool now = activeInHierarchy();
    if (was != now) {
        PropagateActivation(now);
    }
}

void Node::PropagateActivation(bool nowActive) {
    _scene->MarkShapeChanged();
    NodeRef self = ref();
    // The size is read again on each pass because a hook may attach components. One attached while
    // the node is active is woken by Attach itself, and the _awoken and _live checks then keep its
    // hooks from running twice.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        if (c._destroyed) {
            continue;
        }
        if (nowActive) {
            if (!activeInHierarchy()) {
                return; // an earlier Awake or OnEnable deactivated us and already cleaned up
            }
            if (!c._awoken) {
                Wake(c);
                if (!self || !activeInHierarchy()) {
                    return;
                }
            }
            if (c._enabled && !c._live && !c._destroyed) {
                c._live = true;
                c.OnEnable();
            }
        } else if (c._live) {
            // Cleared and its ordinary routines stopped before OnDisable, so StartRoutine refuses
            // new ones from inside the hook.
            c._live = false;
            c.StopRoutinesOnDisable();
            c.OnDisable();
        }
        if (!self) {
            return;
        }
    }
    // Hooks may add, move or destroy children: walk a snapshot and skip whatever has left.
    for (const NodeRef& childRef : ChildRefs()) {
        Node* child = childRef.get();
        // A child whose own flag is off had an inactive subtree before and keeps it, so it is
        // passed over. An activation also ends here once a child's hook has deactivated this node.
        if (child != nullptr && child->_parent == this && child->_active &&
            (!nowActive || activeInHierarchy())) {
            child->PropagateActivation(nowActive);
        }
    }
}

std::vector<NodeRef> Node::ChildRefs() const {
    std::vector<NodeRef> refs;
    refs.reserve(_children.size());
    for (const auto& child : _children) {
        refs.push_back(child->ref());
    }
    return refs;
}

int Node::siblingIndex() const {
    if (_parent == nullptr) {
        return 0;
    }
    const auto& siblings = _parent->_children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Node::SetSiblingIndex(int index) {
    if (_parent == nullptr) {
        return;
    }
    // The index counts positions after the node has been taken out. With A B C D, moving A to 2
    // leaves B C D and gives B C A D; an index of 9 is clamped to 3, the end.
    auto& siblings = _parent->_children;
    const int from = siblingIndex();
    auto owned = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + to, std::move(owned));
    _scene->MarkShapeChanged();
}

// A node counts as its own descendant, which lets SetParent refuse the node itself along with its
// subtree.
bool Node::IsDescendantOf(const Node& ancestor) const {
    for (const Node* n = this; n != nullptr; n = n->_parent) {
        if (n == &ancestor) {
            return true;
        }
    }
    return false;
}

// Runs no hooks, as the new node has no components yet; Attach wakes them as they come.
Node& Node::AddChild(std::string name) {
    _children.push_back(std::unique_ptr<Node>(new Node(*_scene, std::move(name))));
    Node& child = *_children.back();
    child._parent = this;
    _scene->MarkShapeChanged();
    return child;
}

// Hands ownership to the caller: dropping the result deletes the node and its subtree. No hooks
// run here, so callers must handle activation themselves. Null when there is no parent.
std::unique_ptr<Node> Node::Detach() {
    if (_parent == nullptr) {
        return nullptr;
    }
    auto& siblings = _parent->_children;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    auto owned = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
    _scene->MarkShapeChanged();
    return owned;
}

void Node::SetParent(Node& parent, int index) {
    // Refuses a move that would make a cycle. Under the same parent an index of 0 or more only
    // reorders, and a negative one changes nothing.
    if (&parent == _parent || parent.IsDescendantOf(*this) || _destroyed) {
        if (&parent == _parent && index >= 0) {
            SetSiblingIndex(index);
        }
        return;
    }
    // Read before Detach, since a detached node counts as inactive. A move between two active
    // parents therefore runs no hooks.
    const bool was = activeInHierarchy();
    auto owned = Detach();
    auto& siblings = parent._children;
    const int at =
        index < 0 ? static_cast<int>(siblings.size()) : std::min(index, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + at, std::move(owned));
    _parent = &parent;
    _scene->MarkShapeChanged();
    const bool now = activeInHierarchy();
    if (was != now) {
        PropagateActivation(now);
    }
}

// Walks one part at a time: "../Panel//Title" goes to the parent, then to its child Panel, skips
// the empty part and ends at Title. An empty path gives this node, and going above the top gives
// null. Among children of the same name the first one not destroyed wins, active or not.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current != nullptr) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            current = current->_parent;
            continue;
        }
        const Node* next = nullptr;
        for (const auto& child : current->_children) {
            if (child->_name == part && !child->_destroyed) {
                next = child.get();
                break;
            }
        }
        current = next;
    }
    return const_cast<Node*>(current);
}

// Searches depth first in sibling order, starting with this node.
Node* Node::FindByName(std::string_view name) {
    if (_name == name) {
        return this;
    }
    for (const auto& child : _children) {
        if (Node* found = child->FindByName(name)) {
            return found;
        }
    }
    return nullptr;
}

std::string Node::path() const {
    if (_parent == nullptr) {
        return _name;
    }
    const std::string above = _parent->path();
    // A nameless top node leaves no leading slash: "Panel/Title" rather than "/Panel/Title".
    return above.empty() ? _name : above + "/" + _name;
}

Component& Node::Attach(std::unique_ptr<Component> component) {
    component->_node = this;
    _components.push_back(std::move(component));
    _scene->MarkShapeChanged();
    Component& c = *_components.back();
    if (activeInHierarchy()) {
        NodeRef self = ref();
        Wake(c);
        // Awake may have destroyed or deactivated the node, or switched the component off and on
        // again, which already calls OnEnable; the _live check prevents a second call.
        if (self && c._enabled && !c._live && !c._destroyed && activeInHierarchy()) {
            c._live = true;
            c.OnEnable();
        }
    }
    return c;
}

void Node::Wake(Component& component) {
    // Set before the call, so that a nested activation does not run Awake again.
    component._awoken = true;
    try {
        component.Awake();
    } catch (const BindError& error) {
        component._bindFailed = true;
        // The callers test _enabled after Wake, so this keeps OnEnable from running. Exceptions
        // other than BindError pass through to the caller.
        component._enabled = false;
        _scene->MarkShapeChanged();
        _scene->ReportBindFailure(error.what());
    }
}

bool Node::IsDestroyed(const Component& component) {
    return component._destroyed;
}

void Node::RemoveComponentNow(Component& component) {
    _scene->MarkShapeChanged();
    if (component._live) {
        component._live = false;
        component.StopRoutinesOnDisable();
        component.OnDisable();
    }
    // Runs after OnDisable, so that lasting routines, including those OnDisable started, are
    // stopped as well before OnDestroy.
    if (!component._destroyed) {
        component._destroyed = true;
        component.StopAllRoutines();
        if (component._awoken && !component._bindFailed) {
            component.OnDestroy();
        }
    }
    // Looked up only after the hooks, which may have changed the list and moved its elements.
    auto it = std::find_if(_components.begin(), _components.end(),
                           [&component](const auto& c) { return c.get() == &component; });
    if (it != _components.end()) {
        auto owned = std::move(*it);
        _components.erase(it);
        _scene->Bury(std::move(owned));
    }
}

void Node::Destroy() {
    if (_destroyed || _destroyPending) {
        return;
    }
    // The node stays in the tree and usable until the scene works through its queue; the flag
    // keeps it from being queued twice.
    _destroyPending = true;
    _scene->QueueDestroy(*this);
}

void Node::MarkDestroyed() {
    _scene->MarkShapeChanged();
    // The whole subtree gets its OnDisable calls before the first OnDestroy.
    if (activeInHierarchy()) {
        PropagateActivation(false);
    }
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        if (!c._destroyed) {
            c._destroyed = true;
            c.StopAllRoutines();
            if (c._awoken && !c._bindFailed) {
                c.OnDestroy();
            }
        }
    }
    // References to this node still resolve during its own OnDestroy and go null only here, before
    // the children are marked.
    _destroyed = true;
    *_self = nullptr;
    for (const NodeRef& childRef : ChildRefs()) {
        if (Node* child = childRef.get(); child != nullptr && child->_parent == this) {
            child->MarkDestroyed();
        }
    }
}

void Node::DestroyImmediate() {
    if (_destroyed || this == &_scene->root()) {
        return;
    }
    // Must come before Detach: without a parent the node would count as inactive and its
    // components would miss OnDisable. The children stay owned by the node and go to the scene
    // with it.
    MarkDestroyed();
    if (auto owned = Detach()) {
        _scene->Bury(std::move(owned));
    }
}

// The nearest node upwards with a source file decides; with none, the result is this node's own
// empty string, so the reference stays valid.
const std::string& Node::layoutFile() const {
    for (const Node* n = this; n != nullptr; n = n->_parent) {
        if (!n->_sourceFile.empty()) {
            return n->_sourceFile;
        }
    }
    return _sourceFile;
}

void Node::SizeAndPivot(Vec2& size, Vec2& pivot) const {
    size = resolvedSize();
    pivot = _rect.pivot;
}

Vec2 Node::resolvedSize() const {
    if (_parent == nullptr) {
        return _rect.size;
    }
    return _rect.ResolvedSize(_parent->resolvedSize());
}

RectTransform& Node::rect() {
    // Marked at the call because the caller can write through the reference; a later write through
    // a kept reference is not marked.
    _scene->MarkPlacementChanged();
    return _rect;
}

Transform2D Node::worldTransform() const {
    // The top node's own rect is left out, so world space is the space its children are placed in.
    if (_parent == nullptr) {
        return {};
    }
    Vec2 parentSize;
    Vec2 parentPivot;
    _parent->SizeAndPivot(parentSize, parentPivot);
    return _parent->worldTransform() * _rect.LocalToParent(parentSize, parentPivot);
}

Rect Node::localRect() const {
    const Vec2 size = resolvedSize();
    // The pivot is the origin: size 200 by 100 with pivot (0, 1) gives x 0, y -100, and
    // worldCenter then transforms the point (100, -50).
    return {-_rect.pivot.x * size.x, -_rect.pivot.y * size.y, size.x, size.y};
}

Vec2 Node::worldCenter() const {
    const Rect r = localRect();
    return worldTransform().Apply({r.x + r.width / 2, r.y + r.height / 2});
}

} // namespace Platform
