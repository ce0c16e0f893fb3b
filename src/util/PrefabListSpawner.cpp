/*
 * Parses a semicolon-separated list of template names and builds them under the spawner's node.
 * The mode decides which lifecycle method acts: Awake spawns or records a due time, Start spawns,
 * and Update waits for that time; in Manual mode a caller uses Spawn directly. These routes share
 * _spawned, so whichever reaches Spawn first with a filled list does the work.
 */
#include "util/PrefabListSpawner.h"

#include "platform/resource/LayoutFields.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "util/SpawnerSupport.h"

#include <sstream>

void PrefabListSpawner::Configure(const Platform::LayoutFields& fields) {
    if (auto parsed = SpawnerSupport::ParseMode(fields, static_cast<int>(mode))) {
        mode = static_cast<Mode>(*parsed);
    }
    // A given list replaces the old one, and empty pieces are dropped: "A;;B;" yields A and B.
    if (fields.Has("prefabs")) {
        prefabs.clear();
        std::istringstream list(fields.String("prefabs", ""));
        for (std::string name; std::getline(list, name, ';');) {
            if (!name.empty()) {
                prefabs.push_back(name);
            }
        }
    }
    delay = fields.Float("delay", delay);
    disableOnSpawn = fields.Bool("disableOnSpawn", disableOnSpawn);
    usePrefabNames = fields.Bool("usePrefabNames", usePrefabNames);
    drawPosition = fields.Bool("drawPosition", drawPosition);
}

void PrefabListSpawner::Awake() {
    if (mode == Mode::Delayed) {
        _spawnTime = engine().time().time() + static_cast<double>(delay);
    } else if (mode == Mode::Awake) {
        Spawn();
    }
}

void PrefabListSpawner::Start() {
    if (mode == Mode::Start) {
        Spawn();
    }
}

void PrefabListSpawner::Update() {
    if (mode == Mode::Delayed && !_spawned && engine().time().time() + 1e-6 >= _spawnTime) {
        Spawn();
    }
}

std::vector<Platform::Node*> PrefabListSpawner::Spawn() {
    std::vector<Platform::Node*> spawned;
    if (prefabs.empty() || _spawned) {
        return spawned;
    }
    // Set before the loop, so the single attempt is spent even if some templates cannot be built;
    // those are skipped and the rest still appear.
    _spawned = true;
    Platform::Node& self = node();
    for (const std::string& prefab : prefabs) {
        Platform::Node* instance = SpawnerSupport::Build(self, prefab, !disableOnSpawn);
        if (instance == nullptr) {
            continue;
        }
        if (usePrefabNames) {
            // Only the part after the last slash becomes the name: "Menu/Seal" gives "Seal".
            const auto slash = prefab.rfind('/');
            instance->setName(slash == std::string::npos ? prefab : prefab.substr(slash + 1));
        }
        instance->rect().position = {0, 0};
        instance->SetParent(self);
        spawned.push_back(instance);
    }
    Destroy();
    return spawned;
}
