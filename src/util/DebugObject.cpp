#include "util/DebugObject.h"

#include "platform/scene/Node.h"

void DebugObject::Awake() {
    // Hidden at once and removed at the end of the frame: a parent waking its children keeps its place.
    node().SetActive(false);
    node().Destroy();
}
