/*
 * Advances one state machine per controller layer and writes the sampled clips into the target.
 * Evaluate takes each layer in turn through time, update hooks, the finished notification and at
 * most one transition, and applies the poses once the layers are done. Tracks reach their sinks
 * through indices into a shared binding list, which setTarget rebuilds whenever the controller or
 * the target changes. Hooks and event handlers may call back into the machine, so Rewind bumps a
 * generation counter; a step that sees it change returns false, and Evaluate stops there.
 */
#include "platform/anim/AnimatorPlayback.h"

#include "platform/anim/ReducedMotion.h"
#include "platform/anim/StateBehaviourRegistry.h"
#include "platform/service/Log.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace Platform {

namespace {

// currentState returns a reference, so the "no state" answer needs a string that outlives the
// call.
const std::string kNoState;

// Parameters of every type are stored as ints, with bools and triggers as 0 or 1, which lets
// BoolEquals and IntEquals share one comparison.
bool Holds(const TransitionCondition& condition, int value) {
    switch (condition.mode) {
    case ConditionMode::BoolEquals:
    case ConditionMode::IntEquals:
        return value == condition.value;
    case ConditionMode::IntNotEqual:
        return value != condition.value;
    case ConditionMode::IntGreater:
        return value > condition.value;
    case ConditionMode::IntLess:
        return value < condition.value;
    case ConditionMode::TriggerSet:
        return value != 0;
    }
    return false;
}

const char* TypeName(ParameterType type) {
    switch (type) {
    case ParameterType::Bool:
        return "bool";
    case ParameterType::Int:
        return "int";
    case ParameterType::Trigger:
        return "trigger";
    }
    return "";
}

} // namespace

AnimatorPlayback::AnimatorPlayback() = default;
AnimatorPlayback::~AnimatorPlayback() = default;

// Hooks are created here, once per controller, and survive a Rewind, so whatever they hold carries
// over from one run to the next.
void AnimatorPlayback::setController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _behaviours.clear();
    _allBehaviours.clear();
    if (_controller) {
        for (const auto& layer : _controller->layers) {
            auto& layerHooks = _behaviours.emplace_back();
            for (const auto& state : layer.states) {
                // Added even for a state without hooks: the lists are looked up by layer and state
                // index, so a skipped entry would shift the hooks of later states.
                auto& stateHooks = layerHooks.emplace_back();
                for (const auto& definition : state.behaviours) {
                    auto behaviour = StateBehaviourRegistry::Create(definition);
                    if (!behaviour) {
                        Log::Error(_controller->file + ":" + std::to_string(definition.line) +
                                   ": <behaviour>: unknown state behaviour type '" + definition.type + "'");
                        // An unknown type costs only this hook; the state and its other hooks
                        // still work.
                        continue;
                    }
                    // The raw pointer is taken before the move. It stays valid because moving the
                    // unique_ptr does not move the hook itself.
                    _allBehaviours.push_back(behaviour.get());
                    stateHooks.push_back(std::move(behaviour));
                }
            }
        }
    }
    // The old track indices belong to the previous controller's clips, so the same target has to
    // be bound again.
    setTarget(_target);
    Rewind();
}

// The target is not owned, only pointed to. Without a controller it is just remembered, and
// setController binds it later.
void AnimatorPlayback::setTarget(AnimationTarget* target) {
    _target = target;
    _bindings.clear();
    _trackBindings.clear();
    if (!_controller) {
        return;
    }
    // Tracks with the same path and property share one binding, across clips too. If two clips
    // both move "panel", each gets index 0 and thus the same last written value. With separate
    // bindings, one clip could skip a write because its own last value matched, although the other
    // clip had changed the property since.
    std::map<std::pair<std::string, AnimatedProperty>, int> bound;
    for (const auto& clip : _controller->clips) {
        auto& tracks = _trackBindings.emplace_back();
        for (const auto& track : clip.tracks) {
            if (_target == nullptr) {
                // The -1 keeps this list parallel to clip.tracks, which ApplyLayer walks with the
                // same index.
                tracks.push_back(-1);
                continue;
            }
            const auto key = std::make_pair(track.path, track.property);
            auto found = bound.find(key);
            if (found == bound.end()) {
                auto sink = _target->Bind(track.path, track.property);
                if (!sink) {
                    Warn("clip '" + clip.name + "' animates " + AnimatedPropertyName(track.property) +
                         " of '" + track.path + "', which is missing or cannot take it");
                    // The failure is remembered as well, so a path and property that cannot be
                    // bound warns once per setTarget, naming the first clip that uses it.
                    found = bound.emplace(key, -1).first;
                } else {
                    _bindings.push_back(Binding{std::move(sink), {}, false});
                    found = bound.emplace(key, static_cast<int>(_bindings.size()) - 1).first;
                }
            }
            tracks.push_back(found->second);
        }
    }
}

void AnimatorPlayback::Rewind() {
    // Tells an Enter, Update, TestFinished or Exit still on the call stack that its layer entry is
    // gone.
    ++_generation;
    _initialised = false;
    _values.clear();
    _layers.clear();
    for (auto& binding : _bindings) {
        // Forces the next sample out even if it equals the last one written.
        binding.written = false;
    }
    if (!_controller) {
        return;
    }
    for (const auto& parameter : _controller->parameters) {
        // One value per parameter, in the controller's order, so an index from FindParameter fits
        // both lists. A trigger starts unset whatever default it was given.
        _values.push_back(parameter.type == ParameterType::Trigger ? 0 : parameter.defaultValue);
    }
    // Fresh entries have state -1, meaning not entered; the next Evaluate enters the default
    // states.
    _layers.resize(_controller->layers.size());
}

void AnimatorPlayback::Warn(const std::string& message) const {
    const std::string name = _controller ? _controller->name : std::string();
    Log::Warning("Animator '" + name + "': " + message);
}

// Looks up a parameter and checks its type, giving its index into _values, or -1 after a warning.
// Setters then do nothing, and getters return false or 0. The text in `what` is the verb for the
// message about a missing controller.
int AnimatorPlayback::Parameter(const std::string& name, ParameterType type, const char* what) const {
    if (!_controller) {
        Warn(std::string("no controller to ") + what + " '" + name + "'");
        return -1;
    }
    const auto index = _controller->FindParameter(name);
    if (!index) {
        Warn("no parameter '" + name + "'");
        return -1;
    }
    const auto& parameter = _controller->parameters[static_cast<std::size_t>(*index)];
    if (parameter.type != type) {
        Warn("parameter '" + name + "' is not of type " + TypeName(type));
        return -1;
    }
    return *index;
}

void AnimatorPlayback::SetBool(const std::string& name, bool value) {
    if (const int index = Parameter(name, ParameterType::Bool, "set"); index >= 0) {
        _values[static_cast<std::size_t>(index)] = value ? 1 : 0;
    }
}

void AnimatorPlayback::SetInteger(const std::string& name, int value) {
    if (const int index = Parameter(name, ParameterType::Int, "set"); index >= 0) {
        _values[static_cast<std::size_t>(index)] = value;
    }
}

// The trigger stays set across evaluations until a transition that tests it is taken, or until
// ResetTrigger or Rewind clears it.
void AnimatorPlayback::SetTrigger(const std::string& name) {
    if (const int index = Parameter(name, ParameterType::Trigger, "set"); index >= 0) {
        _values[static_cast<std::size_t>(index)] = 1;
    }
}

void AnimatorPlayback::ResetTrigger(const std::string& name) {
    if (const int index = Parameter(name, ParameterType::Trigger, "reset"); index >= 0) {
        _values[static_cast<std::size_t>(index)] = 0;
    }
}

bool AnimatorPlayback::GetBool(const std::string& name) const {
    const int index = Parameter(name, ParameterType::Bool, "read");
    return index >= 0 && _values[static_cast<std::size_t>(index)] != 0;
}

int AnimatorPlayback::GetInteger(const std::string& name) const {
    const int index = Parameter(name, ParameterType::Int, "read");
    return index >= 0 ? _values[static_cast<std::size_t>(index)] : 0;
}

bool AnimatorPlayback::GetTrigger(const std::string& name) const {
    const int index = Parameter(name, ParameterType::Trigger, "read");
    return index >= 0 && _values[static_cast<std::size_t>(index)] != 0;
}

// Unlike the getters this does not warn, and it matches a parameter of any type.
bool AnimatorPlayback::HasParameter(const std::string& name) const {
    return _controller && _controller->FindParameter(name).has_value();
}

void AnimatorPlayback::setSpeed(float speed) {
    // A negative speed becomes 0, which pauses the machine.
    _speed = std::max(0.0f, speed);
}

int AnimatorPlayback::layerCount() const {
    return static_cast<int>(_layers.size());
}

const std::string& AnimatorPlayback::currentState(int layer) const {
    if (layer < 0 || layer >= layerCount() || _layers[static_cast<std::size_t>(layer)].state < 0) {
        return kNoState;
    }
    return StateData(layer).name;
}

float AnimatorPlayback::normalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount() || _layers[static_cast<std::size_t>(layer)].state < 0) {
        return 0;
    }
    return Normalized(layer);
}

// The check for an entered state matters for an empty name: currentState returns an empty string
// before entry, which would otherwise match.
bool AnimatorPlayback::IsInState(const std::string& state, int layer) const {
    return layer >= 0 && layer < layerCount() && _layers[static_cast<std::size_t>(layer)].state >= 0 &&
           currentState(layer) == state;
}

// The layer must be in range and already entered, since a state of -1 would index far outside the
// list.
const AnimatorStateData& AnimatorPlayback::StateData(int layer) const {
    const auto& playback = _layers[static_cast<std::size_t>(layer)];
    return _controller->layers[static_cast<std::size_t>(layer)]
        .states[static_cast<std::size_t>(playback.state)];
}

// An empty or zero-length state has played through as soon as it is entered.
float AnimatorPlayback::Normalized(int layer) const {
    // The time is not wrapped for loops, so a 2 second state at 5 seconds gives 2.5.
    const float length = _controller->StateLength(StateData(layer));
    return length > 0 ? _layers[static_cast<std::size_t>(layer)].time / length : 1.0f;
}

// The exit time and all conditions must hold together. With neither, the transition is allowed at
// once, because all_of is true for an empty list. As normalized time keeps growing in a loop, an
// exit time of 0.9 stays satisfied after the first pass instead of opening once per round.
bool AnimatorPlayback::Allowed(const AnimatorTransition& transition, int layer) const {
    if (transition.exitTime && Normalized(layer) < *transition.exitTime) {
        return false;
    }
    return std::all_of(transition.conditions.begin(), transition.conditions.end(), [this](const auto& c) {
        return Holds(c, _values[static_cast<std::size_t>(c.parameter)]);
    });
}

// Any-state transitions come before the state's own, and within each list the first allowed one in
// order wins.
const AnimatorTransition* AnimatorPlayback::ChooseTransition(int layer) const {
    const auto& data = _controller->layers[static_cast<std::size_t>(layer)];
    const int current = _layers[static_cast<std::size_t>(layer)].state;
    for (const auto& transition : data.anyStateTransitions) {
        // Without toSelf, a transition into the current state is passed over. Otherwise a lasting
        // condition, such as a bool that stays true, would restart the state at every evaluation.
        if ((transition.target != current || transition.toSelf) && Allowed(transition, layer)) {
            return &transition;
        }
    }
    for (const auto& transition : StateData(layer).transitions) {
        if (Allowed(transition, layer)) {
            return &transition;
        }
    }
    return nullptr;
}

// Clears only the triggers that the taken transition tested; others stay set for later
// transitions.
void AnimatorPlayback::Consume(const AnimatorTransition& transition) {
    for (const auto& condition : transition.conditions) {
        if (condition.mode == ConditionMode::TriggerSet) {
            _values[static_cast<std::size_t>(condition.parameter)] = 0;
        }
    }
}

// The notification steps return false when a handler swapped or rewound the machine.
bool AnimatorPlayback::Enter(int layer, int state) {
    const unsigned generation = _generation;
    auto& playback = _layers[static_cast<std::size_t>(layer)];
    playback.state = state;
    playback.time = 0;
    playback.finished = false;
    const AnimatorStateData& data = StateData(layer);
    // With reduced motion, a long one-shot state starts at its end. A 2 second state at speed 1
    // starts at time 2 and counts as finished at its first update, while 0.8 seconds at speed 2
    // lasts 0.4, under the 0.5 limit, and plays normally. The test for a positive speed also
    // guards the division.
    if (ReducedMotion::on() && !data.loop && data.speed > 0) {
        const float length = _controller->StateLength(data);
        if (length / data.speed > ReducedMotion::longSeconds) {
            playback.time = length;
        }
    }
    // A copy, because a handler may swap the controller that owns the string while later handlers
    // are still to be given it.
    const std::string name = data.name;
    for (const auto& behaviour :
         _behaviours[static_cast<std::size_t>(layer)][static_cast<std::size_t>(state)]) {
        behaviour->OnStateEnter(*this, layer);
        // After a rewind the layer is no longer entered, so the remaining hooks and the event are
        // skipped.
        if (generation != _generation) {
            return false;
        }
    }
    onStateEntered.Raise(layer, name);
    return generation == _generation;
}

// The result says whether the machine is still the same, not whether the state has finished: a
// state still playing, or one already reported, also returns true.
bool AnimatorPlayback::TestFinished(int layer) {
    auto& playback = _layers[static_cast<std::size_t>(layer)];
    if (playback.finished || Normalized(layer) < 1) {
        return true;
    }
    const unsigned generation = _generation;
    // Set before raising, so a handler that leads back here does not report the same entry twice.
    playback.finished = true;
    onStateFinished.Raise(layer, StateData(layer).name);
    return generation == _generation;
}

// Also runs in the evaluation that enters the default state, straight after Enter.
bool AnimatorPlayback::Update(int layer) {
    const unsigned generation = _generation;
    const int state = _layers[static_cast<std::size_t>(layer)].state;
    for (const auto& behaviour :
         _behaviours[static_cast<std::size_t>(layer)][static_cast<std::size_t>(state)]) {
        behaviour->OnStateUpdate(*this, layer, Normalized(layer));
        if (generation != _generation) {
            return false;
        }
    }
    return TestFinished(layer);
}

// The leaving state's pose at its last moment is written first, so a clip that played to its end
// leaves its final values even when the next state animates nothing.
bool AnimatorPlayback::Exit(int layer) {
    ApplyLayer(layer);
    if (!TestFinished(layer)) {
        return false;
    }
    // The layer keeps its old state while the exit hooks and onStateLeft run, so currentState
    // still names the state being left. Enter replaces it afterwards.
    const unsigned generation = _generation;
    const int state = _layers[static_cast<std::size_t>(layer)].state;
    const std::string name = StateData(layer).name;
    for (const auto& behaviour :
         _behaviours[static_cast<std::size_t>(layer)][static_cast<std::size_t>(state)]) {
        behaviour->OnStateExit(*this, layer, Normalized(layer));
        if (generation != _generation) {
            return false;
        }
    }
    onStateLeft.Raise(layer, name);
    return generation == _generation;
}

void AnimatorPlayback::Evaluate(float deltaTime) {
    // A speed of 0 does not hold back the first evaluation, so a paused animator still enters its
    // default states and shows their pose.
    if (!_controller || (_initialised && _speed == 0)) {
        return;
    }
    const bool entering = !_initialised;
    // Set before any hook runs. If a hook rewinds, its false must remain, or the next evaluation
    // would advance layers that were never entered.
    _initialised = true;
    for (int layer = 0; layer < layerCount(); ++layer) {
        if (entering) {
            if (!Enter(layer, _controller->layers[static_cast<std::size_t>(layer)].defaultState)) {
                // Leaves the other layers and the clips alone; after a rewind the next evaluation
                // starts over from the default states.
                return;
            }
        } else {
            // Both speeds scale the step: 0.1 seconds at animator speed 2 and state speed 0.5 adds
            // 0.1. An entering layer skips this and starts without the elapsed time.
            _layers[static_cast<std::size_t>(layer)].time += deltaTime * _speed * StateData(layer).speed;
        }
        if (!Update(layer)) {
            return;
        }
        if (const AnimatorTransition* transition = ChooseTransition(layer)) {
            const int target = transition->target;
            // Triggers are consumed before the exit and enter hooks run, so a trigger set by one
            // of those hooks survives to the next evaluation.
            Consume(*transition);
            if (!Exit(layer) || !Enter(layer, target)) {
                return;
            }
        }
    }
    Apply();
}

// Layers write in order, so where two animate the same property the later layer's value remains.
void AnimatorPlayback::Apply() {
    for (int layer = 0; layer < layerCount(); ++layer) {
        ApplyLayer(layer);
    }
}

void AnimatorPlayback::ApplyLayer(int layer) {
    const AnimatorStateData& state = StateData(layer);
    if (state.clip < 0) {
        return;
    }
    const auto clipIndex = static_cast<std::size_t>(state.clip);
    const AnimationClip& clip = _controller->clips[clipIndex];
    const float time = _layers[static_cast<std::size_t>(layer)].time;
    // With a clip of 2 seconds and a time of 5, a looping state samples at 1 and any other holds
    // the end at 2. A clip without length samples at 0, which keeps fmod from dividing by zero.
    const float clipTime = clip.length <= 0 ? 0.0f
                           : state.loop     ? std::fmod(time, clip.length)
                                            : std::min(time, clip.length);
    const auto& tracks = _trackBindings[clipIndex];
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        if (tracks[i] < 0) {
            continue;
        }
        Binding& binding = _bindings[static_cast<std::size_t>(tracks[i])];
        clip.tracks[i].Sample(clipTime, _scratch);
        // Unchanged samples are not written again, so a constant track writes once after a rewind
        // and then leaves the property alone.
        if (!binding.written || !(binding.last == _scratch)) {
            binding.last = _scratch;
            binding.written = true;
            binding.sink->Write(_scratch);
        }
    }
}

} // namespace Platform
