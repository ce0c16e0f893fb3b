/*
 * Drives a dial that shows how much of a year has passed, with a hand, a shrinking coloured fill
 * and a year label. SetTime is the single place that moves hand and fill, and TimeJumpRoutine
 * calls it frame by frame for an animated change. Open and Close switch the animator at once but
 * delay their sound, so a quick reversal can cancel it. The delayed work runs on the engine's
 * scheduler and is held in three handles, which OnDestroy stops.
 */
#include "views/hud/ClockControl.h"

#include "flow/Game.h"
#include "platform/anim/Animator.h"
#include "platform/resource/LayoutFields.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <sstream>
#include <string>

void ClockControl::Configure(const Platform::LayoutFields& fields) {
    if (!fields.Has("gradient")) {
        return;
    }
    _fillGradient.clear();
    std::stringstream stops(fields.String("gradient", ""));
    std::string stop;
    // "0 #3FA65A, 1 #C8463D" gives two stops, at 0 and 1; reading with >> skips the blank after
    // the comma. A stop that cannot be parsed is reported and left out, and the others still
    // count.
    while (std::getline(stops, stop, ',')) {
        std::istringstream parts(stop);
        Stop parsed{};
        std::string color;
        if (!(parts >> parsed.at >> color) || !Platform::LayoutFields::ParseColor(color, parsed.color)) {
            fields.Error("gradient", "expected stops such as \"0 #3FA65A, 1 #C8463D\"");
            continue;
        }
        _fillGradient.push_back(parsed);
    }
    // GradientAt searches from the front and needs ascending positions.
    std::sort(_fillGradient.begin(), _fillGradient.end(),
              [](const Stop& a, const Stop& b) { return a.at < b.at; });
}

void ClockControl::Awake() {
    _animator = GetComponent<Platform::Animator>();
    _hand = BindNode("Dial/Hand");
    _fill = Bind<Platform::Image>("Dial/Fill");
    _yearText = Bind<Platform::Text>("Year");
}

void ClockControl::OnDestroy() {
    // The engine's scheduler does not belong to this component, and TimeJumpRoutine uses its
    // members, so the routines must not outlive it.
    _pendingOpen.Stop();
    _pendingClose.Stop();
    _timeJump.Stop();
}

void ClockControl::OnEnable() {
    if (_animator != nullptr) {
        // Brings the animator back in line with _isOpen whenever the clock is enabled.
        _animator->SetBool("Open", _isOpen);
    }
}

Platform::RoutineHandle ClockControl::Schedule(Platform::Routine routine) {
    // On the engine's scheduler, not the clock's: a pending sound still plays while the clock hides.
    return Platform::Engine::instance->routines().Start(std::move(routine));
}

void ClockControl::Open(bool useSound) {
    if (_isOpen) {
        return;
    }
    _isOpen = true;
    if (_animator != nullptr) {
        _animator->SetBool("Open", true);
    }
    // Reopening before the closing sound has started cancels that sound and plays none for opening
    // either: Close followed by Open 0.05 seconds later stays silent.
    if (_pendingClose.running()) {
        _pendingClose.Stop();
        return;
    }
    _pendingOpen = Schedule(SoundAfter("year_timer_open", useSound));
}

void ClockControl::Close(bool useSound) {
    if (!_isOpen) {
        return;
    }
    _isOpen = false;
    if (_animator != nullptr) {
        _animator->SetBool("Open", false);
    }
    if (_pendingOpen.running()) {
        _pendingOpen.Stop();
        return;
    }
    _pendingClose = Schedule(SoundAfter("year_timer_close", useSound));
}

Platform::Routine ClockControl::SoundAfter(const char* sound, bool useSound) {
    // The wait also runs when useSound is false, because Open and Close use the running handle to
    // recognise a quick reversal.
    co_await Platform::WaitSeconds(0.1f);
    if (useSound && Game::instance != nullptr) {
        Game::instance->PlaySFX(sound);
    }
}

void ClockControl::SetTime(float amount) {
    // The amount is the part of the year gone by: 0.25 leaves the fill at 0.75, turns the hand to
    // 90 degrees and takes the colour at 0.25.
    amount = std::clamp(amount, 0.0f, 1.0f);
    _fill->setColor(GradientAt(amount));
    _fill->setFillAmount(1 - amount);
    _hand->rect().rotation = amount * 360;
}

void ClockControl::SetYear(int year) {
    _yearText->setText("YEAR " + std::to_string(year));
}

void ClockControl::TimeJump(float from, float to, float duration) {
    if (Game::instance != nullptr) {
        Game::instance->PlaySFX("year_timer_decreases");
    }
    if (_animator != nullptr) {
        _animator->SetTrigger("AfterDiplomacy");
    }
    // A jump still under way would keep setting the time against the new one.
    _timeJump.Stop();
    _timeJump = Schedule(TimeJumpRoutine(from, to, duration));
}

Platform::Routine ClockControl::TimeJumpRoutine(float from, float to, float duration) {
    float elapsed = 0;
    for (;;) {
        co_await Platform::WaitEndOfFrame();
        elapsed += Platform::Engine::instance->time().deltaTime();
        // A duration of zero or less lands on the target at the first end of frame and avoids the
        // division. From 0.8 to 0.2 over 2 seconds, 0.5 seconds in gives t = 0.25 and a time of
        // 0.65.
        const float t = duration <= 0 ? 1 : std::clamp(elapsed / duration, 0.0f, 1.0f);
        SetTime(from + (to - from) * t);
        if (t >= 1) {
            co_return;
        }
    }
}

float ClockControl::fillAmount() const {
    return _fill->fillAmount();
}

float ClockControl::handRotation() const {
    return _hand->rect().rotation;
}

Platform::Color ClockControl::fillColor() const {
    return _fill->color();
}

Platform::Color ClockControl::GradientAt(float t) const {
    // Without a gradient the fill keeps the colour it has.
    if (_fillGradient.empty()) {
        return _fill->color();
    }
    if (t <= _fillGradient.front().at) {
        return _fillGradient.front().color;
    }
    for (std::size_t i = 1; i < _fillGradient.size(); ++i) {
        const Stop& a = _fillGradient[i - 1];
        const Stop& b = _fillGradient[i];
        if (t <= b.at) {
            // The share of the way from a to b: with stops at 0.2 and 0.6, t = 0.3 gives 0.25, so
            // a quarter of b's colour is mixed in.
            const float s = b.at > a.at ? (t - a.at) / (b.at - a.at) : 1;
            return {a.color.r + (b.color.r - a.color.r) * s, a.color.g + (b.color.g - a.color.g) * s,
                    a.color.b + (b.color.b - a.color.b) * s, a.color.a + (b.color.a - a.color.a) * s};
        }
    }
    // Past the last stop its colour holds, just as the first stop's colour holds before it.
    return _fillGradient.back().color;
}
