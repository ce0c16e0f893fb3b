/*
 * Sets up an SDL texture for alpha-blended, linearly filtered drawing and reads its size once; the
 * destructor later adds that size to the byte count shared by all textures.
 */
#include "platform/sdl/SdlTexture.h"

namespace Platform {

SdlTexture::SdlTexture(std::weak_ptr<SDL_Renderer> renderer, SDL_Texture* texture)
    : _renderer(std::move(renderer)), _texture(texture) {
    if (_texture != nullptr) {
        SDL_QueryTexture(_texture, nullptr, nullptr, &_width, &_height);
        SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(_texture, SDL_ScaleModeLinear);
    }
}

SdlTexture::~SdlTexture() {
    if (_texture != nullptr && !_renderer.expired()) {
        SDL_DestroyTexture(_texture);
        _freedBytes += byteSize();
    }
}

} // namespace Platform
