#pragma once

#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Platform {

class Engine;
class LayoutFields;
class Node;

// Behaviour attached to a node. The engine calls the life-cycle hooks:
// Awake once, when the node is first active in the hierarchy (at once if it already is);
// OnEnable/OnDisable whenever the component becomes active-and-enabled or stops being so;
// Start once, in the first frame after the first OnEnable, before that frame's Update;
// Update and LateUpdate every frame while active and enabled; OnDestroy once, when destroyed after Awake.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& node() const { return *_node; }
    // On its node yet: a control's constructor may set fields before the node takes it.
    bool attached() const { return _node != nullptr; }
    Engine& engine() const;

    // The name the component class is registered under in layout files, or empty.
    const std::string& typeName() const { return _typeName; }

    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    // Enabled, on a node active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;
    bool destroyed() const { return _destroyed; }
    // Awake has run, and with it the component's bindings.
    bool awoken() const { return _awoken && !_bindFailed; }

    // Removes the component at the end of the frame.
    void Destroy();

    template <typename T>
    T* GetComponent() const;

    // Bits the layers above work out once from the component's type and keep here, so that code
    // walking the whole tree every frame does not ask the type again (see UiKinds).
    std::uint32_t& kindCache() const { return _kindCache; }

    // Routines started here belong to this component: they stop when it is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    // For work that must outlive a hidden view (a closing question, a reply from the web): the routine
    // keeps running while the component is disabled and stops when it is destroyed, so it never needs
    // to check that the component still exists.
    RoutineHandle StartLastingRoutine(Routine routine);
    void StopAllRoutines();
    // Wraps a callback that may arrive after the component has gone (a web reply, a dialog's answer):
    // it then does nothing.
    template <typename F>
    auto WhileAlive(F callback) const;

    // Reads the component's fields from a layout file. Called once after creation, before Awake,
    // and again for each override a template instance applies, so a field the element does not
    // name keeps its current value (read each field with the current value as the fallback).
    virtual void Configure(const LayoutFields& fields);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}

    // Finds the component T on the node at `path` (relative to this component's node, '/'-separated,
    // ".." for the parent). Call from Awake: a missing node or component throws a BindError naming the
    // layout file and the path, and the layout holding this component fails to load. Never null.
    template <typename T>
    T* Bind(std::string_view path) const;
    // The node at `path`, with the same failure when it is missing. Never null.
    Node* BindNode(std::string_view path) const;
    // For children a layout may leave out: null when missing, and no error.
    template <typename T>
    T* BindOptional(std::string_view path) const;

private:
    friend class Node;
    friend class Scene;
    friend class ComponentRegistry;

    [[noreturn]] void ThrowMissing(std::string_view path, std::string_view what) const;
    // On disable: every routine but the lasting ones.
    void StopRoutinesOnDisable();

    Node* _node = nullptr;
    std::string _typeName;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false; // between OnEnable and OnDisable
    bool _started = false;
    bool _destroyed = false;
    bool _bindFailed = false; // Awake threw a BindError: never enabled, no OnDestroy
    mutable std::uint32_t _kindCache = 0;
};

} // namespace Platform

#include "platform/scene/Node.h"

namespace Platform {

template <typename T>
T* Component::GetComponent() const {
    return _node->GetComponent<T>();
}

template <typename T>
T* Component::Bind(std::string_view path) const {
    T* component = BindNode(path)->GetComponent<T>();
    if (component == nullptr) {
        ThrowMissing(path, "component");
    }
    return component;
}

template <typename F>
auto Component::WhileAlive(F callback) const {
    return [alive = _node->ref(), callback = std::move(callback)](auto&&... args) {
        if (alive) {
            callback(std::forward<decltype(args)>(args)...);
        }
    };
}

template <typename T>
T* Component::BindOptional(std::string_view path) const {
    Node* target = _node->Find(path);
    return target != nullptr ? target->GetComponent<T>() : nullptr;
}

} // namespace Platform
