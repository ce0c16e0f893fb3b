#pragma once

#include "platform/anim/AnimationTarget.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/StateBehaviour.h"
#include "platform/event/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

// Runs an animator controller: parameters, one state machine per layer, clip sampling into a target
// and the state notifications. The Animator component drives one of these on its node; tests drive
// it directly.
class AnimatorPlayback {
public:
    AnimatorPlayback();
    virtual ~AnimatorPlayback();
    AnimatorPlayback(const AnimatorPlayback&) = delete;
    AnimatorPlayback& operator=(const AnimatorPlayback&) = delete;

    // Each takes (layer, state name). Finished fires once per entry, when the normalized time first
    // reaches 1, or on leaving if it got there in the same evaluation.
    Event<int, const std::string&> onStateEntered;
    Event<int, const std::string&> onStateFinished;
    Event<int, const std::string&> onStateLeft;

    // Taking a controller rewinds: parameters return to their defaults, the layers to their default
    // states at the next evaluation.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return _controller; }
    // Where clips write; null writes nothing. Bound paths are resolved once, here.
    void setTarget(AnimationTarget* target);

    void SetBool(const std::string& name, bool value);
    void SetInteger(const std::string& name, int value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetBool(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    bool GetTrigger(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    // 1 plays at normal pace; 0 pauses the machine (no time, no transitions, no notifications).
    float speed() const { return _speed; }
    void setSpeed(float speed);

    // Set by the first evaluation after taking a controller or being rewound.
    bool initialised() const { return _initialised; }
    int layerCount() const;
    // Empty before the first evaluation.
    const std::string& currentState(int layer = 0) const;
    float normalizedTime(int layer = 0) const;
    bool IsInState(const std::string& state, int layer = 0) const;

    // One animator step of the frame: time, transitions, notifications, then the clips are applied.
    void Evaluate(float deltaTime);
    // Back to the defaults without notifications, as if the controller had just been taken.
    void Rewind();

    // Every state hook of the controller, layer by layer, state by state, in authored order.
    const std::vector<StateBehaviour*>& behaviours() const { return _allBehaviours; }
    // The first hook of type T, or null.
    template <typename T>
    T* FindBehaviour() const {
        for (StateBehaviour* behaviour : _allBehaviours) {
            if (auto* typed = dynamic_cast<T*>(behaviour)) {
                return typed;
            }
        }
        return nullptr;
    }

private:
    struct LayerPlayback {
        int state = -1;
        float time = 0;
        bool finished = false;
    };
    struct Binding {
        std::unique_ptr<PropertySink> sink;
        AnimatedValue last;
        bool written = false;
    };

    int Parameter(const std::string& name, ParameterType type, const char* what) const;
    const AnimatorStateData& StateData(int layer) const;
    float Normalized(int layer) const;
    bool Allowed(const AnimatorTransition& transition, int layer) const;
    const AnimatorTransition* ChooseTransition(int layer) const;
    void Consume(const AnimatorTransition& transition);
    bool Enter(int layer, int state);
    bool Update(int layer);
    bool Exit(int layer);
    bool TestFinished(int layer);
    void Apply();
    void ApplyLayer(int layer);
    void Warn(const std::string& message) const;

    std::shared_ptr<const AnimatorController> _controller;
    AnimationTarget* _target = nullptr;
    std::vector<int> _values;
    std::vector<LayerPlayback> _layers;
    // [layer][state] -> hooks
    std::vector<std::vector<std::vector<std::unique_ptr<StateBehaviour>>>> _behaviours;
    std::vector<StateBehaviour*> _allBehaviours;
    // [clip][track] -> index into _bindings, -1 when the track's node is missing
    std::vector<std::vector<int>> _trackBindings;
    std::vector<Binding> _bindings;
    AnimatedValue _scratch;
    float _speed = 1;
    bool _initialised = false;
    unsigned _generation = 0;
};

} // namespace Platform
