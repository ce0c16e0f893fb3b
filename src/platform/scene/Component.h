#pragma once

#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"

#include <string>
#include <string_view>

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
    Engine& engine() const;

    // The name the component class is registered under in layout files, or empty.
    const std::string& typeName() const { return _typeName; }

    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    // Enabled, on a node active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;
    bool destroyed() const { return _destroyed; }

    // Removes the component at the end of the frame.
    void Destroy();

    template <typename T>
    T* GetComponent() const;

    // Routines started here belong to this component: they stop when it is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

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
    // ".." for the parent). A missing node or component is a layout error that names the layout file
    // and the path; the result is then null.
    template <typename T>
    T* Bind(std::string_view path) const;
    // The node at `path`, with the same error when it is missing.
    Node* BindNode(std::string_view path) const;
    // For children a layout may leave out: null when missing, and no error.
    template <typename T>
    T* BindOptional(std::string_view path) const;

private:
    friend class Node;
    friend class Scene;
    friend class ComponentRegistry;

    void ReportMissing(std::string_view path, std::string_view what) const;

    Node* _node = nullptr;
    std::string _typeName;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false; // between OnEnable and OnDisable
    bool _started = false;
    bool _destroyed = false;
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
    Node* target = BindNode(path);
    if (target == nullptr) {
        return nullptr;
    }
    T* component = target->GetComponent<T>();
    if (component == nullptr) {
        ReportMissing(path, "component");
    }
    return component;
}

template <typename T>
T* Component::BindOptional(std::string_view path) const {
    Node* target = _node->Find(path);
    return target != nullptr ? target->GetComponent<T>() : nullptr;
}

} // namespace Platform
