#pragma once

#include "platform/anim/StateBehaviour.h"
#include "platform/event/Event.h"

#include <string>

namespace Platform {
class AnimatorPlayback;
}

namespace Lanthorn::Util {

// Callbacks from one labelled state of an animator's controller (<listener name="..."/>).
class StateListener : public Platform::StateBehaviour {
public:
    explicit StateListener(std::string name) : _name(std::move(name)) {}

    // The animator's first listener labelled `name` (case-sensitive), or null.
    static StateListener* Find(Platform::AnimatorPlayback& animator, const std::string& name);

    Platform::Event<StateListener&> onStateEnter;
    Platform::Event<StateListener&> onStateUpdate;
    Platform::Event<StateListener&> onStateExit;
    // At most once per entry, once the state has played through, and only while someone listens.
    Platform::Event<StateListener&> onStateEnd;

    const std::string& name() const { return _name; }
    bool finished() const { return _finished; }

    void OnStateEnter(Platform::AnimatorPlayback& animator, int layer) override;
    void OnStateUpdate(Platform::AnimatorPlayback& animator, int layer, float normalizedTime) override;
    void OnStateExit(Platform::AnimatorPlayback& animator, int layer, float normalizedTime) override;

private:
    void TestEnd(float normalizedTime);

    std::string _name;
    bool _finished = false;
};

} // namespace Lanthorn::Util
