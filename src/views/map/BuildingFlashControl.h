#pragma once

#include "platform/event/Subscription.h"
#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <string>

class BuildingControl;
namespace Platform {
class Image;
}

// Pulses an open building's picture between white and a warm colour, so open doors draw the eye.
// The pulse goes through the picture's tint, apart from the hover colour. Layout, next to the
// BuildingControl: <BuildingFlashControl image="Picture" pulseRate="1.2" pulseColor="#FFF0C8"/>.
class BuildingFlashControl : public Platform::Component {
    FT_COMPONENT(BuildingFlashControl)

public:
    // The pulse advances by this fixed step each frame, whatever the frame time.
    static constexpr float FIXED_STEP = 1.0f / 60.0f;

    void Configure(const Platform::LayoutFields& fields) override;
    bool pulsing() const { return _pulsing; }

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    void HandleAvailableChange(bool available);

    BuildingControl* _building = nullptr;
    Platform::Image* _image = nullptr;
    std::string _imagePath = "Picture";
    float _pulseRate = 0.5f;
    Platform::Color _pulseColor{1, 1, 1, 1};
    bool _pulsing = false;
    bool _towardPulse = true;
    float _progress = 0;
    Platform::Subscription _availableChange;
};
