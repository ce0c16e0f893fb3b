#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <string>

// Builds one template instance under its node (or, with `replace`, in its place) at creation, at its
// first frame, after a delay or when asked; then the spawner goes away.
// Layout: <PrefabSpawner mode="Awake|Start|Delayed|Manual" prefab="Name" prefabName="" delay="0"
//          replace="false" disableOnSpawn="false"/>.
class PrefabSpawner : public Platform::Component {
    FT_COMPONENT(PrefabSpawner)

public:
    enum class Mode { Awake = 0, Start = 1, Delayed = 2, Manual = 3 };

    Mode mode = Mode::Awake;
    // A template name under Prefabs/; empty spawns nothing.
    std::string prefab;
    std::string prefabName;
    float delay = 0;
    bool replace = false;
    bool disableOnSpawn = false;
    // An authoring marker only; it changes nothing in play.
    bool drawPosition = true;

    // The instance, or null when there is no template or it could not be built.
    Platform::Node* Spawn();
    double spawnTime() const { return _spawnTime; }

    void Configure(const Platform::LayoutFields& fields) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    double _spawnTime = 0;
    bool _spawned = false;
};
