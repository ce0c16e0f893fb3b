#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

namespace Lanthorn::Util {

// Sets active flags once, when its node first wakes: its own, its children's, or both, recursively.
// A descendant with its own ActivateOnAwake is left alone with its subtree; it decides for itself.
// Layout: <ActivateOnAwake mode="Both|Self|Children" active="true"/>.
class ActivateOnAwake : public Platform::Component {
    FT_COMPONENT(ActivateOnAwake)

public:
    enum class Mode { Both = 0, Self = 1, Children = 2 };

    Mode mode() const { return _mode; }
    void setMode(Mode mode) { _mode = mode; }
    bool active() const { return _active; }
    void setActive(bool active) { _active = active; }

    // Unless `ignoreScript`, a root carrying an ActivateOnAwake is skipped with its subtree.
    static void SetActiveRecursively(Platform::Node& root, bool active, bool ignoreScript);

    void Configure(const Platform::LayoutFields& fields) override;

protected:
    void Awake() override;

private:
    Mode _mode = Mode::Both;
    bool _active = true;
};

} // namespace Lanthorn::Util
