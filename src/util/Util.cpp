#include "util/Util.h"

#include "platform/service/Random.h"

namespace Utils {

Platform::Vec3 Util::CalculateBezierPoint(float t, Platform::Vec3 p0, Platform::Vec3 p1, Platform::Vec3 p2,
                                          Platform::Vec3 p3) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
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
    int remaining = DrawIndex(sum);
    for (std::size_t index = 0; index < weights.size(); ++index) {
        if (remaining < weights[index]) {
            return static_cast<int>(index);
        }
        remaining -= weights[index];
    }
    return 0;
}

int Util::DrawIndex(int count) {
    return Platform::Random::Range(0, count);
}

} // namespace Utils
