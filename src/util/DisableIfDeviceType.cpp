/*
 * Switches its node off by comparing a configured tier with the one Optimizer chose.
 */
#include "util/DisableIfDeviceType.h"

#include "platform/resource/LayoutFields.h"
#include "util/Util.h"

void DisableIfDeviceType::Configure(const Platform::LayoutFields& fields) {
    if (!fields.Has("deviceType")) {
        return;
    }
    const std::string name = fields.String("deviceType", "");
    if (const auto type = Utils::Util::TryParseEnum<Optimizer::DeviceType>(name)) {
        _deviceType = *type;
    } else {
        fields.Error("deviceType", "'" + name + "' is not Crap, Low or High");
    }
}

void DisableIfDeviceType::OnEnable() {
    // With Low (1) the node is hidden on Crap (0) and Low, but not on High (2). Without an
    // Optimizer it stays.
    if (Optimizer::instance != nullptr && _deviceType >= Optimizer::instance->deviceType()) {
        node().SetActive(false);
    }
}
