#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <string>

// Makes hovering a button look like not hovering it; the pressed and disabled looks stay.
// Layout: <RemoveButtonHighlight button="."/> (the button on its own node by default).
class RemoveButtonHighlight : public Platform::Component {
    FT_COMPONENT(RemoveButtonHighlight)

public:
    void Configure(const Platform::LayoutFields& fields) override;

protected:
    void Awake() override;

private:
    std::string _buttonPath = ".";
};
