#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <string>
#include <vector>

// Builds one instance of each template, in order, under its node at creation, at its first frame,
// after a delay or when asked; then the spawner removes itself, so it spawns once.
// Layout: <PrefabListSpawner mode="Start" prefabs="A;B;C" delay="0" disableOnSpawn="false"
//          usePrefabNames="true"/>.
class PrefabListSpawner : public Platform::Component {
    FT_COMPONENT(PrefabListSpawner)

public:
    enum class Mode { Awake = 0, Start = 1, Delayed = 2, Manual = 3 };

    Mode mode = Mode::Awake;
    // Template names under Prefabs/.
    std::vector<std::string> prefabs;
    float delay = 0;
    bool disableOnSpawn = false;
    // Each instance is named after its template rather than after the template's root.
    bool usePrefabNames = true;
    bool drawPosition = true;

    // The instances built, in template order.
    std::vector<Platform::Node*> Spawn();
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
