/*
 * Keeps one factory per component name and stamps each new component with the name it was asked
 * for, by which LayoutLoader later finds it on its node.
 */
#include "platform/resource/ComponentRegistry.h"

#include "platform/scene/Component.h"

namespace Platform {

void ComponentRegistry::Add(std::string name, Factory factory) {
    // Adding a name again replaces its factory.
    _factories[std::move(name)] = std::move(factory);
}

bool ComponentRegistry::Has(std::string_view name) const {
    return _factories.find(name) != _factories.end();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    const auto it = _factories.find(name);
    if (it == _factories.end()) {
        return nullptr;
    }
    auto component = it->second();
    component->_typeName = std::string(name);
    return component;
}

} // namespace Platform
