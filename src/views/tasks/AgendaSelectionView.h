#pragma once

#include "audio/SoundInterface.h"
#include "core/Enumerations.h"
#include "platform/event/Subscription.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/ComponentName.h"
#include "platform/view/BaseView.h"

#include <array>
#include <string>
#include <vector>

class AgendaToggleControl;
class CongressBackgroundControl;
class SpeechBubbleControl;

namespace Platform {
class Animator;
class Button;
class LayoutFields;
class Text;
class ToggleGroup;
} // namespace Platform

// The choice of the agenda on inauguration day: the player picks one of the six issues, reads it,
// confirms, and the President speaks the issue's line in the chamber. Dismissing the speech stores
// the issue. Layout field: defaultText, the localization key shown before an issue is picked.
class AgendaSelectionView : public Platform::BaseView {
    FT_COMPONENT(AgendaSelectionView)

public:
    static constexpr std::array<const char*, 6> TOGGLE_SFX = {"toggle_deficit", "toggle_education",
                                                              "toggle_energy",  "toggle_youth",
                                                              "toggle_health",  "toggle_security"};

    bool Show() override;
    bool Hide() override;
    void Configure(const Platform::LayoutFields& fields) override;

    IssueType selectedIssue() const { return _selectedIssue; }
    const std::vector<AgendaToggleControl*>& issues() const { return _issues; }
    Platform::Button* buttonContinue() const { return _buttonContinue; }
    const Platform::Text* description() const { return _description; }

protected:
    void Awake() override;

private:
    void HandleIssueClick(int index);
    void HandleContinueClick();
    void HandleSpeechDismiss();
    Platform::Routine SpeakRoutine();
    void FadeMusic(float volume);

    Platform::Animator* _animator = nullptr;
    CongressBackgroundControl* _congressBackground = nullptr;
    SpeechBubbleControl* _speechBubble = nullptr;
    Platform::Button* _buttonContinue = nullptr;
    Platform::Text* _description = nullptr;
    Platform::ToggleGroup* _toggleGroup = nullptr;
    std::vector<AgendaToggleControl*> _issues;
    std::string _defaultText = "Agenda_DefaultText";
    IssueType _selectedIssue = IssueType::Deficit;
    AgendaToggleControl* _lastSelected = nullptr;
    bool _speaking = false;
    Lanthorn::Audio::SoundInterface _applauseSfx;

    std::vector<Platform::Subscription> _issueClicks;
    Platform::Subscription _continueClick;
    Platform::Subscription _speechDismiss;
    Platform::RoutineHandle _speak;
};
