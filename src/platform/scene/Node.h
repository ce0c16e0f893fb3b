#pragma once

#include "platform/render/Geometry.h"
#include "platform/scene/NodeRef.h"
#include "platform/scene/RectTransform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Platform {

class Component;
class Scene;

// One element of the scene tree. A parent owns its children; the scene owns the root.
class Node {
public:
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }

    Scene& scene() const { return *_scene; }

    // The node's own flag; it shows only if every ancestor is active as well.
    bool activeSelf() const { return _active; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Handing the rectangle out to be changed counts as a change of placement (Scene::placementVersion).
    RectTransform& rect();
    const RectTransform& rect() const { return _rect; }

    Node* parent() const { return _parent; }
    std::size_t childCount() const { return _children.size(); }
    Node& child(std::size_t index) const { return *_children[index]; }
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsDescendantOf(const Node& ancestor) const;

    // A new empty child, last in order, inheriting this node's scene.
    Node& AddChild(std::string name);
    // Moves the node under another parent (last, or at `index`), keeping its local placement.
    void SetParent(Node& parent, int index = -1);

    // The child at a '/'-separated path relative to this node; ".." is the parent. Inactive nodes count.
    Node* Find(std::string_view path) const;
    // Depth-first pre-order search of this node and its descendants by name.
    Node* FindByName(std::string_view name);
    // Names from the scene root down to this node, '/'-separated.
    std::string path() const;

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !IsDestroyed(*c)) {
                return typed;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !IsDestroyed(*c)) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // This node's and its descendants' components of type T in tree order.
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n != nullptr; n = n->_parent) {
            if (T* found = n->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    std::size_t componentCount() const { return _components.size(); }
    Component& component(std::size_t index) const { return *_components[index]; }

    // Destroys the node with its subtree at the end of the frame.
    void Destroy();
    // Takes the node out of the tree now, running OnDisable and OnDestroy at once.
    void DestroyImmediate();
    bool destroyed() const { return _destroyed; }
    bool destroyPending() const { return _destroyPending; }
    // A reference that becomes null when this node is destroyed.
    NodeRef ref() const { return NodeRef(_self); }

    // Where this node came from: the layout file of the template it is the root of, if any.
    const std::string& sourceFile() const { return _sourceFile; }
    void setSourceFile(std::string file) { _sourceFile = std::move(file); }
    // The nearest layout file among this node and its ancestors.
    const std::string& layoutFile() const;

    // Placement on the output, computed from the ancestors' rectangles and the canvas scale.
    Transform2D worldTransform() const;
    Vec2 resolvedSize() const;
    Rect localRect() const;
    Vec2 worldCenter() const;

private:
    friend class Scene;
    friend class Component;

    Node(Scene& scene, std::string name);

    Component& Attach(std::unique_ptr<Component> component);
    // Runs Awake; a binding that fails leaves the component disabled and reports to the scene.
    void Wake(Component& component);
    static bool IsDestroyed(const Component& component);
    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) {
            return;
        }
        for (T* c : GetComponents<T>()) {
            found.push_back(c);
        }
        for (const auto& ch : _children) {
            ch->CollectInChildren<T>(found, includeInactive);
        }
    }
    void RemoveComponentNow(Component& component);
    std::unique_ptr<Node> Detach();
    void PropagateActivation(bool nowActive);
    std::vector<NodeRef> ChildRefs() const;
    void MarkDestroyed();
    void SizeAndPivot(Vec2& size, Vec2& pivot) const;

    Scene* _scene;
    std::string _name;
    bool _active = true;
    bool _destroyed = false;
    bool _destroyPending = false;
    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    RectTransform _rect;
    std::string _sourceFile;
    std::shared_ptr<Node*> _self;
};

} // namespace Platform
