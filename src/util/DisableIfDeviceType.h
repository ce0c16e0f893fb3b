#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"
#include "util/Optimizer.h"

// Hides decoration on devices no stronger than the given tier, each time its node becomes active.
// Layout: <DisableIfDeviceType deviceType="Low"/>.
class DisableIfDeviceType : public Platform::Component {
    FT_COMPONENT(DisableIfDeviceType)

public:
    void setDeviceType(Optimizer::DeviceType type) { _deviceType = type; }

    void Configure(const Platform::LayoutFields& fields) override;

protected:
    void OnEnable() override;

private:
    Optimizer::DeviceType _deviceType = Optimizer::DeviceType::Crap;
};
