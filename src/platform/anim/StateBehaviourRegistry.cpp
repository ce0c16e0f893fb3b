/*
 * Maps behaviour type names to factories held in one process-wide table, and builds a hook from
 * its spec by looking the type up there.
 */
#include "platform/anim/StateBehaviourRegistry.h"

#include "platform/anim/StateListener.h"

#include <unordered_map>

namespace Platform {

namespace {

// Created on the first call, so a Register made during static initialisation already finds a live
// map.
std::unordered_map<std::string, StateBehaviourRegistry::Factory>& Factories() {
    static std::unordered_map<std::string, StateBehaviourRegistry::Factory> factories;
    return factories;
}

} // namespace

void StateBehaviourRegistry::Register(const std::string& type, Factory factory) {
    Factories()[type] = std::move(factory);
}

void StateBehaviourRegistry::Unregister(const std::string& type) {
    Factories().erase(type);
}

std::unique_ptr<StateBehaviour> StateBehaviourRegistry::Create(const StateBehaviourSpec& definition) {
    // Checked before the table, so a factory registered under this name is not reached.
    if (definition.type == "StateListener") {
        const std::string* name = definition.Attribute("name");
        return std::make_unique<Lanthorn::Util::StateListener>(name ? *name : std::string());
    }
    const auto found = Factories().find(definition.type);
    if (found == Factories().end()) {
        return nullptr;
    }
    return found->second(definition);
}

} // namespace Platform
