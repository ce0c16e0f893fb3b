/*
 * Gathers facts about the computer once, in the constructor, and hands back the stored values
 * afterwards. Several facts have fallbacks: the model name goes from the firmware's product name
 * to the platform's name, and video memory from the OpenGL driver to the amdgpu files to a share
 * of system memory. The window's SDL renderer must exist already, since the graphics facts come
 * from it. Screen size and the reduced motion setting are looked up at each call instead.
 */
#include "platform/sdl/SdlDevice.h"

#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace Platform {

namespace {

constexpr unsigned glRenderer = 0x1F01;
constexpr unsigned glDedicatedMemoryNvx = 0x9047;
constexpr int softwareTextureLimit = 16384;

// A file that is missing or can't be read gives an empty string, which callers take as no answer.
std::string FirstLineOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) {
        line.pop_back();
    }
    return line;
}

std::string ModelName() {
    const std::string product = FirstLineOf("/sys/devices/virtual/dmi/id/product_name");
    // Some firmware carries a placeholder with "O.E.M." in it instead of a real name; the
    // platform's name is used then.
    if (!product.empty() && product.find("O.E.M.") == std::string::npos) {
        return product;
    }
    return SDL_GetPlatform();
}

// Megabytes of video memory the amdgpu driver reports, or 0.
int AmdVideoMemory() {
    std::error_code ec;
    for (const auto& card : std::filesystem::directory_iterator("/sys/class/drm", ec)) {
        const std::string bytes = FirstLineOf(card.path() / "device" / "mem_info_vram_total");
        // Only digits may reach stoll, which throws on text that holds no number. 8589934592 bytes
        // give 8192.
        if (!bytes.empty() &&
            std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return static_cast<int>(std::stoll(bytes) / (1024 * 1024));
        }
    }
    return 0;
}

struct GlFacts {
    std::string renderer;
    int memoryMb = 0;
};

// The OpenGL renderers leave their context current, so the driver can be asked directly.
GlFacts AskOpenGl(const SDL_RendererInfo& info) {
    GlFacts facts;
    // The prefix test also accepts SDL's "opengles2" renderer. GL functions can only be asked
    // while a context is current.
    if (std::string(info.name).rfind("opengl", 0) != 0 || SDL_GL_GetCurrentContext() == nullptr) {
        return facts;
    }
    using GetString = const unsigned char* (*)(unsigned);
    using GetIntegerv = void (*)(unsigned, int*);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    auto getIntegerv = reinterpret_cast<GetIntegerv>(SDL_GL_GetProcAddress("glGetIntegerv"));
    if (getString != nullptr) {
        if (const unsigned char* name = getString(glRenderer)) {
            facts.renderer = reinterpret_cast<const char*>(name);
        }
    }
    if (getIntegerv != nullptr && SDL_GL_ExtensionSupported("GL_NVX_gpu_memory_info")) {
        int kilobytes = 0;
        getIntegerv(glDedicatedMemoryNvx, &kilobytes);
        facts.memoryMb = kilobytes / 1024;
    }
    return facts;
}

} // namespace

SdlDevice::SdlDevice(SdlWindow& window) : _window(window) {
    _model = ModelName();
    _processors = std::max(1, SDL_GetCPUCount());
    _systemMemory = SDL_GetSystemRAM();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window.sdlRenderer().handle(), &info);
    const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    const GlFacts gl = AskOpenGl(info);
    _graphicsDevice =
        !gl.renderer.empty() ? gl.renderer : std::string(info.name) + (software ? " (software)" : "");
    _graphicsMemory = gl.memoryMb;
    if (_graphicsMemory == 0 && !software) {
        _graphicsMemory = AmdVideoMemory();
    }
    // Reached only when neither driver gave a figure: 16384 MB of system memory count as 4096.
    if (_graphicsMemory == 0 && !software) {
        _graphicsMemory = _systemMemory / 4;
    }
    _maxTextureSize = std::max(info.max_texture_width, info.max_texture_height);
    if (_maxTextureSize == 0) {
        _maxTextureSize = softwareTextureLimit;
    }
}

int SdlDevice::screenWidth() const {
    return static_cast<int>(_window.renderer().outputSize().x);
}

int SdlDevice::screenHeight() const {
    return static_cast<int>(_window.renderer().outputSize().y);
}

bool SdlDevice::prefersReducedMotion() const {
    const char* animations = std::getenv("GTK_ENABLE_ANIMATIONS");
    if (animations == nullptr) {
        return false;
    }
    // Exactly these four spellings count as off; other values, the empty one included, give false.
    const std::string value = animations;
    return value == "0" || value == "false" || value == "FALSE" || value == "no";
}

} // namespace Platform
