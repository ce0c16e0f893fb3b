#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <string>

namespace Platform {
class Image;
}

// Swaps its image for the high-definition version on the strongest devices, at its first frame.
// Layout: <TextureSwitcher spritePath="art/sd/Seal.svg" image="Seal"/> (image: a child path; the
// node's own image when left out).
class TextureSwitcher : public Platform::Component {
    FT_COMPONENT(TextureSwitcher)

public:
    void setImage(Platform::Image* image) { _image = image; }
    void setSpritePath(std::string path) { _spritePath = std::move(path); }

    void Configure(const Platform::LayoutFields& fields) override;

protected:
    void Awake() override;
    void Start() override;

private:
    Platform::Image* _image = nullptr;
    std::string _imagePath;
    std::string _spritePath;
    std::string previousSpritename;
};
