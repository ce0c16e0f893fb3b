#pragma once

#include "platform/anim/AnimationClip.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Platform {

enum class ParameterType { Bool, Int, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    int defaultValue = 0; // bools and triggers: 0 or 1
};

enum class ConditionMode { BoolEquals, IntEquals, IntNotEqual, IntGreater, IntLess, TriggerSet };

struct TransitionCondition {
    int parameter = 0; // index into AnimatorController::parameters
    ConditionMode mode = ConditionMode::TriggerSet;
    int value = 0;
};

struct AnimatorTransition {
    int target = 0; // index into the layer's states
    std::vector<TransitionCondition> conditions;
    // Normalized time the source state must have reached; none means conditions alone decide.
    std::optional<float> exitTime;
    // Any-state transitions only: whether it may leave and re-enter the state it leads to.
    bool toSelf = false;
};

// A per-state hook authored in the controller (a labelled listener, a sound, ...), built by
// StateBehaviourRegistry when an animator takes the controller.
struct StateBehaviourSpec {
    std::string type;
    std::vector<std::pair<std::string, std::string>> attributes;
    int line = 0;

    const std::string* Attribute(const std::string& name) const;
};

struct AnimatorStateData {
    std::string name;
    int clip = -1; // index into AnimatorController::clips, -1 for an empty state
    float speed = 1;
    bool loop = false;
    std::vector<AnimatorTransition> transitions;
    std::vector<StateBehaviourSpec> behaviours;
};

struct AnimatorLayerData {
    std::string name;
    int defaultState = 0;
    std::vector<AnimatorStateData> states;
    std::vector<AnimatorTransition> anyStateTransitions; // tried before the current state's own
};

// An animator controller as authored in assets/Animators/*.xml. Immutable once loaded; animators share it.
struct AnimatorController {
    std::string name;
    std::string file;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorLayerData> layers;

    std::optional<int> FindParameter(const std::string& parameterName) const;
    float StateLength(const AnimatorStateData& state) const;

    std::unordered_map<std::string, int> parameterIndex;
};

} // namespace Platform
