#include "util/UtilComponents.h"

#include "platform/resource/ComponentRegistry.h"
#include "util/ActivateOnAwake.h"
#include "util/DebugObject.h"
#include "util/PointerListeners.h"
#include "util/PrefabListSpawner.h"
#include "util/PrefabSpawner.h"
#include "util/RemoveButtonHighlight.h"

namespace Utils {

void UtilComponents::Register(Platform::ComponentRegistry& registry) {
    registry.Register<Lanthorn::Util::ActivateOnAwake>("ActivateOnAwake");
    registry.Register<DebugObject>("DebugObject");
    registry.Register<PointerListeners>("PointerListeners");
    registry.Register<PrefabListSpawner>("PrefabListSpawner");
    registry.Register<PrefabSpawner>("PrefabSpawner");
    registry.Register<RemoveButtonHighlight>("RemoveButtonHighlight");
}

} // namespace Utils
