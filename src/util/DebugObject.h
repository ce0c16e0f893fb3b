#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

// Marks a node that exists only while authoring a layout: it leaves the scene as soon as it wakes.
class DebugObject : public Platform::Component {
    FT_COMPONENT(DebugObject)

protected:
    void Awake() override;
};
