/*
 * Builds one template instance and either hangs it under the spawner's node or puts it in that
 * node's place. Configure reads the settings, then Awake, Start or Update calls Spawn according to
 * the mode, unless a caller does so in Manual mode. Spawn prepares the instance while it is still
 * in staging and attaches it last.
 */
#include "util/PrefabSpawner.h"

#include "platform/resource/LayoutFields.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "util/SpawnerSupport.h"

void PrefabSpawner::Configure(const Platform::LayoutFields& fields) {
    if (auto parsed = SpawnerSupport::ParseMode(fields, static_cast<int>(mode))) {
        mode = static_cast<Mode>(*parsed);
    }
    prefab = fields.String("prefab", prefab);
    prefabName = fields.String("prefabName", prefabName);
    delay = fields.Float("delay", delay);
    replace = fields.Bool("replace", replace);
    disableOnSpawn = fields.Bool("disableOnSpawn", disableOnSpawn);
    drawPosition = fields.Bool("drawPosition", drawPosition);
}

void PrefabSpawner::Awake() {
    if (mode == Mode::Delayed) {
        _spawnTime = engine().time().time() + static_cast<double>(delay);
    } else if (mode == Mode::Awake) {
        Spawn();
    }
}

void PrefabSpawner::Start() {
    if (mode == Mode::Start) {
        Spawn();
    }
}

void PrefabSpawner::Update() {
    // The tiny tolerance lets a frame landing a rounding error short of the due time still count.
    if (mode == Mode::Delayed && !_spawned && engine().time().time() + 1e-6 >= _spawnTime) {
        Spawn();
    }
}

Platform::Node* PrefabSpawner::Spawn() {
    if (prefab.empty() || _spawned) {
        return nullptr;
    }
    Platform::Node& self = node();
    Platform::Node* instance = SpawnerSupport::Build(self, prefab, !disableOnSpawn);
    if (instance == nullptr) {
        return nullptr;
    }
    // Set only once an instance exists, so a failed build leaves the spawner in place and a later
    // call can try again.
    _spawned = true;
    if (!prefabName.empty()) {
        instance->setName(prefabName);
    }
    Platform::RectTransform& rect = instance->rect();
    // A node without a parent cannot be replaced, so it takes the child route below.
    if (replace && self.parent() != nullptr) {
        rect.anchorMin = self.rect().anchorMin;
        rect.anchorMax = self.rect().anchorMax;
        rect.position = self.rect().position;
        instance->SetParent(*self.parent(), self.siblingIndex() + 1);
        // Deactivated now and removed at the end of the frame, so a parent waking its children
        // does not lose its place among them.
        self.SetActive(false);
        // This destroys the whole node, whereas the child route destroys just this component,
        // because its node now holds the instance.
        self.Destroy();
        return instance;
    }
    rect.position = {0, 0};
    instance->SetParent(self);
    Destroy();
    return instance;
}
