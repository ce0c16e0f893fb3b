#pragma once

#include "platform/render/Geometry.h"

// Map units (y up, as the graph file stores them) to the map's layout pixels (y down) and back.
struct MapProjection {
    float unitPixels = 1024.0f / 9.0f;

    Platform::Vec2 ToPixels(Platform::Vec2 map) const { return {map.x * unitPixels, -map.y * unitPixels}; }
    Platform::Vec2 ToMap(Platform::Vec2 pixels) const {
        return {pixels.x / unitPixels, -pixels.y / unitPixels};
    }
};
