#pragma once

#include "audio/SoundInterface.h"
#include "core/FinalScore.h"
#include "platform/event/Subscription.h"
#include "platform/render/Geometry.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/ComponentName.h"
#include "platform/view/BaseView.h"

#include <array>
#include <string>

class CongressBackgroundControl;
class SpeechBubbleControl;

namespace Platform {
class Animator;
class Button;
class Image;
class LayoutFields;
class Node;
class Text;
} // namespace Platform

// The end of the term: the farewell address in the chamber, then the impact points counted up item
// by item, and the certificate and a new game offered. Layout fields: warColor and peaceColor (the
// war item's icon background). Layout: an Animator (flags "On", "ButtonsOn"; triggers "Approval",
// "Agenda", "AgendaBonus", "WarBonus", "ImpactPoints"), Chamber, SpeechBubble, Score/Items/<item>
// with Label, Points and an Animator (trigger "Done") for the items PublicApproval, AgendaProgress,
// AgendaSupport and WarResolution, Score/Total/Points, Score/Issues/<issue> for the six issues,
// Score/Items/WarResolution/Icon/Background, Score/Buttons/Certificate and Score/Buttons/Replay.
class EndScreenView : public Platform::BaseView {
    FT_COMPONENT(EndScreenView)

public:
    void Configure(const Platform::LayoutFields& fields) override;
    bool Show() override;

    const FinalScore& score() const { return _score; }
    int pointsTotal() const { return _pointsTotal; }
    bool countedUp() const { return _countedUp; }

protected:
    void Awake() override;

private:
    struct Item {
        Platform::Text* label = nullptr;
        Platform::Text* points = nullptr;
        Platform::Animator* animator = nullptr;
    };

    void HandleAddressShown();
    void ReportAndClear();
    void SetTrigger(Platform::Animator* animator, const std::string& name);
    Platform::Routine CountUpRoutine();
    Platform::Routine CountRoutine(Platform::Text* text, int from, int add, float duration);

    Platform::Animator* _animator = nullptr;
    CongressBackgroundControl* _chamber = nullptr;
    SpeechBubbleControl* _speechBubble = nullptr;
    std::array<Item, 4> _items;
    Platform::Text* _textImpactPoints = nullptr;
    std::array<Platform::Node*, 6> _issues{};
    Platform::Image* _warIconBackground = nullptr;
    Platform::Node* _images = nullptr;
    Platform::Button* _buttonCertificate = nullptr;
    Platform::Button* _buttonReplay = nullptr;
    Platform::Color _warColor{0.78f, 0.27f, 0.24f, 1};
    Platform::Color _peaceColor{0.25f, 0.65f, 0.35f, 1};

    FinalScore _score;
    int _pointsTotal = 0;
    bool _countedUp = false;
    Lanthorn::Audio::SoundInterface _applauseSfx;
    Platform::Subscription _certificateClick;
    Platform::Subscription _replayClick;
    Platform::Subscription _certificateHidden;
    Platform::Subscription _cutsceneHidden;
    Platform::RoutineHandle _countUp;
};
