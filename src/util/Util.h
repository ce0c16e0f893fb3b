#pragma once

#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "util/EnumNames.h"
#include "util/EnumParseError.h"
#include "util/IWeighted.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Utils {

// Static helpers shared by the whole game.
class Util {
public:
    // The enumerator of T named exactly `name` (case-sensitive), or none. T provides EnumNames<T>.
    template <typename T>
    static std::optional<T> TryParseEnum(std::string_view name) {
        for (const auto& [value, enumeratorName] : EnumNames<T>::entries) {
            if (enumeratorName == name) {
                return value;
            }
        }
        return std::nullopt;
    }

    // As TryParseEnum, but an unknown name is a programming error and throws EnumParseError.
    template <typename T>
    static T ParseEnum(std::string_view name) {
        if (auto value = TryParseEnum<T>(name)) {
            return *value;
        }
        throw EnumParseError(EnumNames<T>::typeName, name);
    }

    // The name of an enumerator, or an empty view for a value without a name.
    template <typename T>
    static std::string_view EnumName(T value) {
        for (const auto& [enumeratorValue, enumeratorName] : EnumNames<T>::entries) {
            if (enumeratorValue == value) {
                return enumeratorName;
            }
        }
        return {};
    }

    static Platform::Vec3 CalculateBezierPoint(float t, Platform::Vec3 p0, Platform::Vec3 p1,
                                               Platform::Vec3 p2, Platform::Vec3 p3);

    // A new instance of the template ("Prefabs/Name" or "Name") under `mount` at local position 0,
    // scale 1 and no rotation; null (with the loader's error) when the template cannot be built.
    static Platform::Node* Mount(const std::string& templateName, Platform::Node& mount);
    // The same, returning the instance's component T (the one the template's root carries), or null.
    template <typename T>
    static T* Mount(const std::string& templateName, Platform::Node& mount) {
        Platform::Node* instance = Mount(templateName, mount);
        return instance != nullptr ? instance->GetComponent<T>() : nullptr;
    }
    // "Name" and "Prefabs/Name" both name the template Prefabs/Name.
    static std::string TemplatePath(const std::string& templateName);

    // Depth-first pre-order: the node itself first, then each child's subtree in order.
    static Platform::Node* FindChildRecursively(Platform::Node& node, std::string_view name);
    // Sets the own flag of each direct child; deeper descendants keep theirs.
    static void ToggleChildren(Platform::Node& parent, bool isActive);
    // Direct children whose own flag is set, whatever their parents' state.
    static int GetActiveChildCount(const Platform::Node& node);
    // Enables or disables every T on the node and all its descendants, inactive ones included.
    template <typename T>
    static void ToggleComponents(const Platform::Node& node, bool active) {
        for (T* component : node.GetComponentsInChildren<T>(true)) {
            component->setEnabled(active);
        }
    }

    // 0, 1, ..., size - 1; empty for size <= 0.
    static std::vector<int> GetIntList(int size);

    // An index drawn with probability proportional to its weight; 0 when every weight is 0.
    static int WeightedIndex(const std::vector<int>& weights);

    // An item drawn with probability proportional to its GetWeight(); the first item when every weight is 0.
    // Items are IWeighted values or pointers to them; an empty list throws std::invalid_argument.
    template <typename List>
    static auto& WeightedChoice(List& items) {
        if (items.empty()) {
            throw std::invalid_argument("WeightedChoice needs at least one item");
        }
        int sum = 0;
        for (const auto& item : items) {
            sum += AsWeighted(item).GetWeight();
        }
        int remaining = DrawIndex(sum);
        for (auto& item : items) {
            const int weight = AsWeighted(item).GetWeight();
            if (remaining < weight) {
                return item;
            }
            remaining -= weight;
        }
        return items[0];
    }

    // Swaps every position, from the last down to the first, with a partner drawn from the whole list.
    template <typename List>
    static void ShuffleList(List& list) {
        const int count = static_cast<int>(list.size());
        for (int position = count - 1; position >= 0; --position) {
            using std::swap;
            swap(list[position], list[DrawIndex(count)]);
        }
    }

private:
    // A uniform index in [0, count); 0 when count <= 0.
    static int DrawIndex(int count);

    template <typename Item>
    static const IWeighted& AsWeighted(const Item& item) {
        if constexpr (std::is_base_of_v<IWeighted, Item>) {
            return item;
        } else {
            return *item;
        }
    }
};

} // namespace Utils
