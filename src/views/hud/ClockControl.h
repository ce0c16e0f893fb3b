#pragma once

#include "platform/render/Geometry.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <vector>

namespace Platform {
class Animator;
class Image;
class Node;
class Text;
} // namespace Platform

// The turn clock: a dial whose radial fill shrinks and whose hand turns as the turn passes, and the
// year label. It opens and closes with the turn timer. Layout: <ClockControl gradient="0 #3FA65A,
// 0.6 #E0B040, 1 #C8463D"/> with the children Dial/Hand, Dial/Fill (a radial Image) and Year (Text); the
// node's Animator takes "Open" and "AfterDiplomacy".
class ClockControl : public Platform::Component {
    FT_COMPONENT(ClockControl)

public:
    void Configure(const Platform::LayoutFields& fields) override;

    void Open(bool useSound);
    void Close(bool useSound);
    // `amount` is the elapsed fraction of the turn, 0..1.
    void SetTime(float amount);
    void SetYear(int year);
    void TimeJump(float from, float to, float duration);

    bool isOpen() const { return _isOpen; }
    float fillAmount() const;
    float handRotation() const;
    Platform::Color fillColor() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    struct Stop {
        float at;
        Platform::Color color;
    };
    Platform::Color GradientAt(float t) const;
    Platform::RoutineHandle Schedule(Platform::Routine routine);
    Platform::Routine SoundAfter(const char* sound, bool useSound);
    Platform::Routine TimeJumpRoutine(float from, float to, float duration);

    Platform::Animator* _animator = nullptr;
    Platform::Node* _hand = nullptr;
    Platform::Text* _yearText = nullptr;
    Platform::Image* _fill = nullptr;
    std::vector<Stop> _fillGradient;
    bool _isOpen = false;
    Platform::RoutineHandle _pendingOpen;
    Platform::RoutineHandle _pendingClose;
    Platform::RoutineHandle _timeJump;
};
