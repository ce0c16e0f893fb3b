#pragma once

#include "platform/render/Renderer.h"

#include <SDL.h>

#include <atomic>
#include <cstddef>
#include <memory>

namespace Platform {

// A texture of an SDL renderer. It holds the renderer weakly: SDL frees every texture with its
// renderer, so one that outlives it must not free its own again.
class SdlTexture final : public Texture, public std::enable_shared_from_this<SdlTexture> {
public:
    // Takes ownership of texture; a null texture makes a failed one that draws nothing.
    SdlTexture(std::weak_ptr<SDL_Renderer> renderer, SDL_Texture* texture);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    static std::shared_ptr<SdlTexture> Failed() {
        return std::make_shared<SdlTexture>(std::weak_ptr<SDL_Renderer>(), nullptr);
    }

    bool ready() const override { return _texture != nullptr; }
    bool failed() const override { return _texture == nullptr; }
    int width() const override { return _width; }
    int height() const override { return _height; }

    SDL_Texture* handle() const { return _texture; }
    // Bytes of pixel memory, for keeping caches within their budget.
    std::size_t byteSize() const {
        return static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4;
    }
    // Bytes of pixel memory that textures let go of since the last call.
    static std::size_t TakeFreedBytes() { return _freedBytes.exchange(0); }

private:
    std::weak_ptr<SDL_Renderer> _renderer;
    SDL_Texture* _texture = nullptr;
    int _width = 0;
    int _height = 0;
    static inline std::atomic<std::size_t> _freedBytes{0};
};

} // namespace Platform
