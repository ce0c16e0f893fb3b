/*
 * Adds small helper components to the registry passed in, with one Register call per type. A
 * further component joins by including its header above and adding its own call.
 */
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
    registry.Register<Lanthorn::Util::ActivateOnAwake>();
    registry.Register<DebugObject>();
    registry.Register<PointerListeners>();
    registry.Register<PrefabListSpawner>();
    registry.Register<PrefabSpawner>();
    registry.Register<RemoveButtonHighlight>();
}

} // namespace Utils
