/*
 * Switches a component on and off, ties its routines to that state and resolves the layout
 * children it needs. Routines are started with the component as owner, so a disable or a removal
 * can stop them by owner. A missing child ends in a BindError, which Node::Wake turns into a
 * reported bind failure. The engine, routine and binding calls reach through _node, so the
 * component must be attached first.
 */
#include "platform/scene/Component.h"

#include "platform/resource/LayoutFields.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/BindError.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/service/Log.h"

namespace Platform {

Component::~Component() = default;

Engine& Component::engine() const {
    return _node->scene().engine();
}

void Component::setEnabled(bool enabled) {
    if (_enabled == enabled || _destroyed || _bindFailed) {
        return;
    }
    _enabled = enabled;
    _node->scene().MarkShapeChanged();
    // Before Awake only the flag is stored; the node reads it after waking the component to decide
    // on OnEnable.
    if (!_awoken) {
        return;
    }
    if (enabled && !_live && _node->activeInHierarchy()) {
        // Set ahead of the hook, so that OnEnable can already start routines.
        _live = true;
        OnEnable();
    } else if (!enabled && _live) {
        _live = false;
        StopRoutinesOnDisable();
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return _live && !_destroyed;
}

void Component::Destroy() {
    if (_destroyed) {
        return;
    }
    _node->scene().QueueDestroy(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Awake normally runs before _live is set, so a routine started there is refused with an empty
    // handle; StartLastingRoutine has no such check.
    if (!isActiveAndEnabled()) {
        Log::Warning("Routine not started: " + _node->path() + " is inactive");
        return {};
    }
    return engine().routines().Start(std::move(routine), this);
}

RoutineHandle Component::StartLastingRoutine(Routine routine) {
    return engine().routines().StartLasting(std::move(routine), *this);
}

void Component::StopAllRoutines() {
    engine().routines().StopOwnedBy(this);
}

void Component::StopRoutinesOnDisable() {
    engine().routines().StopOwnedBy(this, true);
}

void Component::Configure(const LayoutFields&) {}

Node* Component::BindNode(std::string_view path) const {
    Node* target = _node->Find(path);
    if (target == nullptr) {
        ThrowMissing(path, "child");
    }
    return target;
}

void Component::ThrowMissing(std::string_view path, std::string_view what) const {
    const std::string& file = _node->layoutFile();
    std::string message = "Layout " + (file.empty() ? std::string("(code)") : file) + ": missing " +
                          std::string(what) + " '" + std::string(path) + "' under '" + _node->path() + "'";
    if (!_typeName.empty()) {
        message += " for " + _typeName;
    }
    throw BindError(message);
}

} // namespace Platform
