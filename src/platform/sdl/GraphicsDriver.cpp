/*
 * Names the OpenGL driver behind an SDL renderer and tells from that name whether it rasterizes on
 * the CPU.
 */
#include "platform/sdl/GraphicsDriver.h"

#include <SDL_opengl.h>

#include <string_view>

namespace Platform {

std::string OpenGlDriver(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // A substring test, so "opengles2" passes as well as "opengl".
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::string_view(info.name).find("opengl") == std::string_view::npos) {
        return {};
    }
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString != nullptr ? getString(GL_RENDERER) : nullptr;
    return name != nullptr ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

bool DrawsOnTheCpu(const std::string& driver) {
    // Matches anywhere in the name, since drivers add details around it; an empty name gives
    // false.
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"}) {
        if (driver.find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace Platform
