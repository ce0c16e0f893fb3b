#pragma once

#include "platform/event/Subscription.h"
#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <string_view>

namespace Platform {

class Scene;

// A UI layer directly under the scene root. Its children are laid out in reference pixels
// (1920x1080 by default) and the layer is scaled uniformly to the output, blending between
// matching the width and matching the height, so it fills any window size and aspect ratio.
class Canvas : public Component {
    FT_COMPONENT(Canvas)

public:
    static constexpr const char* BACK = "BackCanvas";
    static constexpr const char* MID = "MidCanvas";
    static constexpr const char* FRONT = "FrontCanvas";

    // Creates the three layers in drawing order (back, mid, front) unless they exist.
    static void CreateLayers(Scene& scene);
    static Canvas* Find(Scene& scene, std::string_view name);

    int sortOrder() const { return _sortOrder; }
    void setSortOrder(int order);
    Vec2 referenceResolution() const { return _reference; }
    void setReferenceResolution(Vec2 reference);
    // 0 matches the output width, 1 its height.
    float match() const { return _match; }
    void setMatch(float match);
    float scaleFactor() const { return _scale; }

    void Configure(const LayoutFields& fields) override;
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _sortOrder = 0;
    Vec2 _reference{1920, 1080};
    float _match = 0.5f;
    float _scale = 1;
    Subscription _resize;
};

} // namespace Platform
