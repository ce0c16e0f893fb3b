#include "platform/sdl/SdlMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Platform {

namespace {

SDL_Color ToSdl(Color color) {
    const auto channel = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return SDL_Color{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

SDL_Vertex Vertex(const Transform2D& transform, Vec2 size, Vec2 local, SDL_Color color) {
    const Vec2 p = transform.Apply(local);
    return SDL_Vertex{SDL_FPoint{p.x, p.y}, color, SDL_FPoint{local.x / size.x, local.y / size.y}};
}

// Where the ray from the centre at angle (from the top, turning clockwise or not) leaves the rectangle.
Vec2 EdgePoint(Vec2 size, float angle, bool clockwise) {
    const Vec2 half{size.x / 2, size.y / 2};
    const float dx = (clockwise ? 1.0f : -1.0f) * std::sin(angle);
    const float dy = -std::cos(angle);
    float t = std::numeric_limits<float>::max();
    if (std::fabs(dx) > 1e-6f) {
        t = std::min(t, half.x / std::fabs(dx));
    }
    if (std::fabs(dy) > 1e-6f) {
        t = std::min(t, half.y / std::fabs(dy));
    }
    return {std::clamp(half.x + dx * t, 0.0f, size.x), std::clamp(half.y + dy * t, 0.0f, size.y)};
}

} // namespace

SdlMesh SdlMesh::Quad(const Transform2D& transform, Vec2 size, Color color) {
    SdlMesh mesh;
    if (size.x <= 0 || size.y <= 0) {
        return mesh;
    }
    const SDL_Color c = ToSdl(color);
    mesh.vertices = {Vertex(transform, size, {0, 0}, c), Vertex(transform, size, {size.x, 0}, c),
                     Vertex(transform, size, {size.x, size.y}, c), Vertex(transform, size, {0, size.y}, c)};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

SdlMesh SdlMesh::RadialFan(const Transform2D& transform, Vec2 size, Color color, float fill, bool clockwise) {
    SdlMesh mesh;
    if (size.x <= 0 || size.y <= 0 || fill <= 0) {
        return mesh;
    }
    constexpr float turn = 2 * std::numbers::pi_v<float>;
    const float sweep = std::min(fill, 1.0f) * turn;
    // The corners must be fan points, or the sector would cut across them.
    const float corner = std::atan2(size.x / 2, size.y / 2);
    std::vector<float> angles{0};
    for (float a : {corner, turn / 2 - corner, turn / 2 + corner, turn - corner}) {
        if (a < sweep) {
            angles.push_back(a);
        }
    }
    angles.push_back(sweep);

    const SDL_Color c = ToSdl(color);
    mesh.vertices.push_back(Vertex(transform, size, {size.x / 2, size.y / 2}, c));
    for (float a : angles) {
        mesh.vertices.push_back(Vertex(transform, size, EdgePoint(size, a, clockwise), c));
    }
    for (int i = 1; i + 1 < static_cast<int>(mesh.vertices.size()); ++i) {
        mesh.indices.insert(mesh.indices.end(), {0, i, i + 1});
    }
    return mesh;
}

} // namespace Platform
