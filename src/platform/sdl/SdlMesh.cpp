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

// The doubled area of a triangle, in screen pixels, times its largest texel coordinate, that SDL's
// software rasterizer still holds in 32 bits: its positions carry one fractional bit, so the area it
// keeps is four times this, and half the integer range is left for its rounding.
constexpr double softwareAreaTexelLimit = 1 << 28;
// Beyond this a triangle spans far more than any screen; it is not worth its thousands of parts.
constexpr double maxParts = 128;

float Cross(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return (b.position.x - a.position.x) * (c.position.y - a.position.y) -
           (b.position.y - a.position.y) * (c.position.x - a.position.x);
}

SDL_Vertex Mix(const SDL_Vertex& a, float wa, const SDL_Vertex& b, float wb, const SDL_Vertex& c, float wc) {
    const auto channel = [&](Uint8 x, Uint8 y, Uint8 z) {
        return static_cast<Uint8>(std::clamp(std::lround(x * wa + y * wb + z * wc), 0L, 255L));
    };
    return SDL_Vertex{
        SDL_FPoint{a.position.x * wa + b.position.x * wb + c.position.x * wc,
                   a.position.y * wa + b.position.y * wb + c.position.y * wc},
        SDL_Color{channel(a.color.r, b.color.r, c.color.r), channel(a.color.g, b.color.g, c.color.g),
                  channel(a.color.b, b.color.b, c.color.b), channel(a.color.a, b.color.a, c.color.a)},
        SDL_FPoint{a.tex_coord.x * wa + b.tex_coord.x * wb + c.tex_coord.x * wc,
                   a.tex_coord.y * wa + b.tex_coord.y * wb + c.tex_coord.y * wc}};
}

// SDL draws an upright textured rectangle as a plain copy, which has no such limit.
bool IsUprightRectangle(const SdlMesh& mesh) {
    if (mesh.vertices.size() != 4 || mesh.indices.size() != 6) {
        return false;
    }
    const auto& v = mesh.vertices;
    const auto same = [](float x, float y) { return x == y; };
    return (same(v[0].position.y, v[1].position.y) && same(v[1].position.x, v[2].position.x) &&
            same(v[2].position.y, v[3].position.y) && same(v[3].position.x, v[0].position.x)) ||
           (same(v[0].position.x, v[1].position.x) && same(v[1].position.y, v[2].position.y) &&
            same(v[2].position.x, v[3].position.x) && same(v[3].position.y, v[0].position.y));
}

// Cuts every triangle into parts x parts equal ones. A point on an edge is always worked out from the
// edge's lower vertex index, so triangles sharing an edge share its points exactly and leave no seams.
SdlMesh Subdivide(const SdlMesh& mesh, int parts) {
    SdlMesh out;
    const float step = 1.0f / static_cast<float>(parts);
    const auto alongEdge = [&](int from, int to, int steps) {
        if (from > to) {
            std::swap(from, to);
            steps = parts - steps;
        }
        const SDL_Vertex& a = mesh.vertices[static_cast<std::size_t>(from)];
        const SDL_Vertex& b = mesh.vertices[static_cast<std::size_t>(to)];
        if (steps == 0) {
            return a;
        }
        if (steps == parts) {
            return b;
        }
        const float t = static_cast<float>(steps) * step;
        return Mix(a, 1 - t, b, t, b, 0);
    };
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const int ia = mesh.indices[t];
        const int ib = mesh.indices[t + 1];
        const int ic = mesh.indices[t + 2];
        const int base = static_cast<int>(out.vertices.size());
        // Lattice point (i, j) lies i steps towards b and j steps towards c from a.
        std::vector<int> row(static_cast<std::size_t>(parts) + 2, 0);
        for (int j = 0; j <= parts; ++j) {
            row[static_cast<std::size_t>(j) + 1] = row[static_cast<std::size_t>(j)] + parts + 1 - j;
            for (int i = 0; i + j <= parts; ++i) {
                if (j == 0) {
                    out.vertices.push_back(alongEdge(ia, ib, i));
                } else if (i == 0) {
                    out.vertices.push_back(alongEdge(ia, ic, j));
                } else if (i + j == parts) {
                    out.vertices.push_back(alongEdge(ib, ic, j));
                } else {
                    const float wb = static_cast<float>(i) * step;
                    const float wc = static_cast<float>(j) * step;
                    out.vertices.push_back(Mix(mesh.vertices[static_cast<std::size_t>(ia)], 1 - wb - wc,
                                               mesh.vertices[static_cast<std::size_t>(ib)], wb,
                                               mesh.vertices[static_cast<std::size_t>(ic)], wc));
                }
            }
        }
        const auto at = [&](int i, int j) { return base + row[static_cast<std::size_t>(j)] + i; };
        for (int j = 0; j < parts; ++j) {
            for (int i = 0; i + j < parts; ++i) {
                out.indices.insert(out.indices.end(), {at(i, j), at(i + 1, j), at(i, j + 1)});
                if (i + j + 1 < parts) {
                    out.indices.insert(out.indices.end(), {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
                }
            }
        }
    }
    return out;
}

} // namespace

bool SdlMesh::finite() const {
    return std::all_of(vertices.begin(), vertices.end(), [](const SDL_Vertex& v) {
        return std::isfinite(v.position.x) && std::isfinite(v.position.y);
    });
}

SdlMesh SdlMesh::FittedForSoftwareTexturing(int textureWidth, int textureHeight) const {
    if (IsUprightRectangle(*this)) {
        return *this;
    }
    double texel = 1;
    for (const SDL_Vertex& v : vertices) {
        texel = std::max({texel, std::fabs(static_cast<double>(v.tex_coord.x)) * textureWidth,
                          std::fabs(static_cast<double>(v.tex_coord.y)) * textureHeight});
    }
    double largestArea = 0;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const float area = Cross(vertices[static_cast<std::size_t>(indices[t])],
                                 vertices[static_cast<std::size_t>(indices[t + 1])],
                                 vertices[static_cast<std::size_t>(indices[t + 2])]);
        largestArea = std::max(largestArea, std::fabs(static_cast<double>(area)));
    }
    // Cutting into parts divides the area by parts squared.
    const double parts = std::ceil(std::sqrt(largestArea * texel / softwareAreaTexelLimit));
    if (parts > maxParts) {
        return {};
    }
    return parts > 1 ? Subdivide(*this, static_cast<int>(parts)) : *this;
}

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
