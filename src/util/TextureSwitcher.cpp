/*
 * Resolves an image on Awake, then on Start asks the shared Optimizer to swap its sprite if the
 * device is rated High. The Optimizer must exist by then, or the image keeps its sprite and an
 * error is logged.
 */
#include "util/TextureSwitcher.h"

#include "platform/resource/LayoutFields.h"
#include "platform/service/Log.h"
#include "platform/ui/Image.h"
#include "util/Optimizer.h"

using Platform::Log;

void TextureSwitcher::Configure(const Platform::LayoutFields& fields) {
    _spritePath = fields.String("spritePath", _spritePath);
    _imagePath = fields.String("image", _imagePath);
    previousSpritename = fields.String("previousSpritename", previousSpritename);
}

void TextureSwitcher::Awake() {
    // An image given through setImage beforehand wins over the configured path.
    if (_image == nullptr) {
        _image = _imagePath.empty() ? GetComponent<Platform::Image>() : Bind<Platform::Image>(_imagePath);
    }
}

void TextureSwitcher::Start() {
    if (Optimizer::instance == nullptr) {
        Log::Error("An object with the TextureDefinitionManager script must exist!");
        return;
    }
    if (_spritePath.empty()) {
        Log::Error("Invalid sprite path! Did you update the sprite path?");
        return;
    }
    if (Optimizer::instance->deviceType() == Optimizer::DeviceType::High && _image != nullptr) {
        Optimizer::instance->ReplaceWithHD(*_image, _spritePath);
    }
}
