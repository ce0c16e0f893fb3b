#pragma once

#include "platform/scene/Component.h"

// Marks a node that exists only while authoring a layout: it leaves the scene as soon as it wakes.
class DebugObject : public Platform::Component {
protected:
    void Awake() override;
};
