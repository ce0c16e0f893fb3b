/*
 * Turns a building's availability events into a pulsing tint on one image. Awake finds the
 * BuildingControl and subscribes to it; HandleAvailableChange restarts or ends the pulse, and
 * Update moves it on one fixed step a frame while _pulsing holds. Disabling the component ends the
 * pulse, which starts again with the next event that reports the building open.
 */
#include "views/map/BuildingFlashControl.h"

#include "platform/resource/LayoutFields.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "views/map/BuildingControl.h"

namespace {

Platform::Color Mix(Platform::Color from, Platform::Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

} // namespace

void BuildingFlashControl::Configure(const Platform::LayoutFields& fields) {
    Component::Configure(fields);
    _imagePath = fields.String("image", _imagePath);
    _pulseRate = fields.Float("pulseRate", _pulseRate);
    _pulseColor = fields.ColorValue("pulseColor", _pulseColor);
}

void BuildingFlashControl::Awake() {
    _building = GetComponent<BuildingControl>();
    _image = Bind<Platform::Image>(_imagePath);
    if (_building != nullptr) {
        _availableChange = _building->onAvailableChange.Subscribe(
            [this](bool available) { HandleAvailableChange(available); });
    }
}

void BuildingFlashControl::HandleAvailableChange(bool available) {
    _pulsing = available;
    _towardPulse = true;
    _progress = 0;
    if (!available) {
        _image->setTint({1, 1, 1, 1});
    }
}

void BuildingFlashControl::OnDisable() {
    _pulsing = false;
}

void BuildingFlashControl::Update() {
    if (!_pulsing) {
        return;
    }
    const Platform::Color white{1, 1, 1, 1};
    _image->setTint(_towardPulse ? Mix(white, _pulseColor, _progress) : Mix(_pulseColor, white, _progress));
    // A rate of 0.5 adds (1/60) / 0.5 = 1/30 a frame, so one direction takes about 30 frames. A
    // rate of zero or less turns the pulse round each frame instead of dividing by zero.
    _progress += _pulseRate > 0 ? FIXED_STEP / _pulseRate : 1;
    if (_progress >= 1) {
        _progress = 0;
        _towardPulse = !_towardPulse;
    }
}
