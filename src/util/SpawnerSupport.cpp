/*
 * Gives both spawners one reading of the mode attribute and one way to build an instance outside
 * the visible tree, leaving placement to them.
 */
#include "util/SpawnerSupport.h"

#include "platform/resource/LayoutFields.h"
#include "platform/resource/LayoutLoader.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "util/Util.h"

#include <array>

namespace SpawnerSupport {

std::optional<int> ParseMode(const Platform::LayoutFields& fields, int fallback) {
    // The order must match the spawners' Mode enums, since the position found is cast to them:
    // "Delayed" sits at 2 and returns 2.
    static const std::array<const char*, 4> names = {"Awake", "Start", "Delayed", "Manual"};
    if (!fields.Has("mode")) {
        return fallback;
    }
    const std::string mode = fields.String("mode", "");
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (mode == names[i]) {
            return static_cast<int>(i);
        }
    }
    // Returning none makes the caller keep the mode it had.
    fields.Error("mode", "expected Awake, Start, Delayed or Manual");
    return std::nullopt;
}

Platform::Node* Build(Platform::Node& near, const std::string& templateName, bool active) {
    Platform::Scene& scene = near.scene();
    return scene.engine().layouts().Instantiate(Utils::Util::TemplatePath(templateName), scene.staging(),
                                                {.active = active});
}

} // namespace SpawnerSupport
