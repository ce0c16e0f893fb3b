/*
 * Keeps a frame's component callbacks and destroys in order. RunUpdate and RunLateUpdate walk one
 * cached list of live components, which is collected again once the shape count has moved. A
 * destroy request only queues a pointer; RunEndOfFrame drains both queues first and frees the
 * buried objects after that, so a pointer to a buried object stays usable until then.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/service/Log.h"

namespace Platform {

Scene::Scene(Engine& engine)
    : _engine(engine), _root(new Node(*this, "")), _staging(new Node(*this, "(staging)")) {
    _staging->_active = false;
    // Equal anchors pick a region of zero size, so the root's resolved size is `size` itself: 0 +
    // 1920 by 0 + 1080 at the start.
    _root->_rect.anchorMin = {0, 0};
    _root->_rect.anchorMax = {0, 0};
    _root->_rect.pivot = {0, 0};
    _root->_rect.size = _outputSize;
}

Scene::~Scene() {
    _staging->MarkDestroyed();
    _root->MarkDestroyed();
    _deadComponents.clear();
    _deadNodes.clear();
    _staging.reset();
    _root.reset();
}

Node* Scene::Find(std::string_view path) const {
    return _root->Find(path);
}

void Scene::SetOutputSize(Vec2 size) {
    if (size == _outputSize) {
        return;
    }
    _outputSize = size;
    // Written past Node::rect(), which would count the change itself, so the placement count is
    // raised by hand before listeners hear of the new size.
    _root->_rect.size = size;
    MarkPlacementChanged();
    onResize.Raise(size);
}

void Scene::ReportLayoutError(std::string message) {
    Log::Error(message);
    _layoutErrors.push_back(std::move(message));
}

void Scene::ReportBindFailure(std::string message) {
    _bindFailures.push_back(message);
    ReportLayoutError(std::move(message));
}

void Scene::CollectLive(Node& node) {
    // An inactive node cuts off its whole subtree. Disabled components can still be listed, so the
    // callers test isActiveAndEnabled.
    if (!node._active) {
        return;
    }
    for (const auto& c : node._components) {
        if (c->_live) {
            _live.push_back(c.get());
        }
    }
    for (const auto& child : node._children) {
        CollectLive(*child);
    }
}

void Scene::CollectLiveIfChanged() {
    // Both counts start at 0, so without `_liveKnown` the first call would take the empty list for
    // a current one.
    if (_liveKnown && _liveVersion == _shapeVersion) {
        return;
    }
    _live.clear();
    CollectLive(*_root);
    _liveVersion = _shapeVersion;
    _liveKnown = true;
}

void Scene::RunUpdate() {
    CollectLiveIfChanged();
    // A pass of its own, so every Start due on this list runs before the first Update of the
    // frame.
    for (Component* c : _live) {
        if (!c->_started && c->isActiveAndEnabled()) {
            c->_started = true;
            c->Start();
        }
    }
    for (Component* c : _live) {
        if (c->_started && c->isActiveAndEnabled()) {
            c->Update();
        }
    }
}

void Scene::RunLateUpdate() {
    CollectLiveIfChanged();
    for (Component* c : _live) {
        if (c->_started && c->isActiveAndEnabled()) {
            c->LateUpdate();
        }
    }
}

void Scene::RunEndOfFrame() {
    DestroyQueued();
    _deadComponents.clear();
    _deadNodes.clear();
}

void Scene::DestroyQueued() {
    // Destroying may queue more (an OnDestroy destroying a sibling), so drain until empty.
    while (!_nodesToDestroy.empty() || !_componentsToDestroy.empty()) {
        // Taken out of the member first, because a callback may queue more while this loop runs.
        auto components = std::move(_componentsToDestroy);
        _componentsToDestroy.clear();
        for (Component* c : components) {
            if (!c->_destroyed) {
                c->_node->RemoveComponentNow(*c);
            }
        }
        auto nodes = std::move(_nodesToDestroy);
        _nodesToDestroy.clear();
        for (Node* n : nodes) {
            if (!n->_destroyed) {
                n->DestroyImmediate();
            }
        }
    }
}

void Scene::QueueDestroy(Node& node) {
    _nodesToDestroy.push_back(&node);
}

void Scene::QueueDestroy(Component& component) {
    _componentsToDestroy.push_back(&component);
}

void Scene::Bury(std::unique_ptr<Node> node) {
    _deadNodes.push_back(std::move(node));
}

void Scene::Bury(std::unique_ptr<Component> component) {
    _deadComponents.push_back(std::move(component));
}

} // namespace Platform
