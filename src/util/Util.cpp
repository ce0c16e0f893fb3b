/*
 * Implements the helpers that need no template parameter: curve evaluation, template mounting,
 * child toggling and counting, and random draws. They keep no state of their own. Mount relies on
 * TemplatePath to accept both spellings of a name, and weighted draws go through DrawIndex.
 */
#include "util/Util.h"

#include "platform/resource/LayoutLoader.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/service/Random.h"

namespace Utils {

Platform::Vec3 Util::CalculateBezierPoint(float t, Platform::Vec3 p0, Platform::Vec3 p1, Platform::Vec3 p2,
                                          Platform::Vec3 p3) {
    const float u = 1 - t;
    // The four factors add up to 1, so the curve starts at p0 for t = 0 and ends at p3 for t = 1;
    // at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

std::string Util::TemplatePath(const std::string& templateName) {
    const std::string folder = Platform::LayoutLoader::TEMPLATE_FOLDER;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the folder is never added twice.
    return templateName.rfind(folder, 0) == 0 ? templateName : folder + templateName;
}

Platform::Node* Util::Mount(const std::string& templateName, Platform::Node& mount) {
    Platform::Scene& scene = mount.scene();
    // Built in the inactive staging area, so its components wake up already in place.
    Platform::Node* instance =
        scene.engine().layouts().Instantiate(TemplatePath(templateName), scene.staging());
    if (instance == nullptr) {
        return nullptr;
    }
    Platform::RectTransform& rect = instance->rect();
    rect.position = {0, 0};
    rect.scale = {1, 1, 1};
    rect.rotation = 0;
    instance->SetParent(mount);
    return instance;
}

Platform::Node* Util::FindChildRecursively(Platform::Node& node, std::string_view name) {
    return node.FindByName(name);
}

void Util::ToggleChildren(Platform::Node& parent, bool isActive) {
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        parent.child(i).SetActive(isActive);
    }
}

int Util::GetActiveChildCount(const Platform::Node& node) {
    int count = 0;
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        if (node.child(i).activeSelf()) {
            ++count;
        }
    }
    return count;
}

std::vector<int> Util::GetIntList(int size) {
    std::vector<int> list;
    for (int i = 0; i < size; ++i) {
        list.push_back(i);
    }
    return list;
}

int Util::WeightedIndex(const std::vector<int>& weights) {
    int sum = 0;
    for (int weight : weights) {
        sum += weight;
    }
    // Walks the weights, subtracting each one passed. With weights 2, 3, 5 the sum is 10; a draw
    // of 6 leaves 4, then 1, which is below 5, so index 2 is chosen. A zero weight is never picked
    // in the loop.
    int remaining = DrawIndex(sum);
    for (std::size_t index = 0; index < weights.size(); ++index) {
        if (remaining < weights[index]) {
            return static_cast<int>(index);
        }
        remaining -= weights[index];
    }
    // Reached when the sum is 0, including for an empty list, so the result is not proof that
    // index 0 exists.
    return 0;
}

int Util::DrawIndex(int count) {
    return Platform::Random::Range(0, count);
}

} // namespace Utils
