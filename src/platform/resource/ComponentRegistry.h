#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

class Component;

// Component classes by the name layout files use for them.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    // Under the name the class declares with FT_COMPONENT.
    template <typename T>
    void Register() {
        Add(std::string(T::componentName), [] { return std::make_unique<T>(); });
    }
    // Under another class's name: a test's stand-in for a real view.
    template <typename T>
    void RegisterAs(std::string_view name) {
        Add(std::string(name), [] { return std::make_unique<T>(); });
    }
    void Add(std::string name, Factory factory);
    bool Has(std::string_view name) const;
    // A new component of the named class, or null when no class has that name.
    std::unique_ptr<Component> Create(std::string_view name) const;

private:
    std::map<std::string, Factory, std::less<>> _factories;
};

} // namespace Platform
