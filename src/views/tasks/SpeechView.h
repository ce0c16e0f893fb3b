#pragma once

#include "audio/SoundInterface.h"
#include "content/SpeechContent.h"
#include "platform/event/Subscription.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/ComponentName.h"
#include "platform/view/BaseView.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class CongressBackgroundControl;

namespace Platform {
class Animator;
class Button;
class Text;
} // namespace Platform

// A speech to Congress on the player's agenda: after the walk-in the President opens, then picks one
// of two lines in each of several choices; a line right for the issue wins agenda support, a wrong
// one loses it. Layout: an Animator (flags "ChoicesOn", "PanelOn", "SpeechBubbleButton",
// "SpeechStart"; triggers "Speech/Choice1", "Speech/Choice2", "SpeechEnd"), the backdrop Chamber,
// Panel/Continue, Panel/Option1 and Panel/Option2 (buttons with a Text child).
class SpeechView : public Platform::BaseView {
    FT_COMPONENT(SpeechView)

public:
    struct ChoiceOption {
        Platform::Button* button = nullptr;
        Platform::Text* content = nullptr;
    };

    bool Show() override;
    bool Hide() override;

    const ChoiceOption& option(int index) const { return _options[static_cast<std::size_t>(index)]; }
    Platform::Button* continueButton() const { return _buttonSpeechContinue; }
    const std::vector<const SpeechContent*>& speechOptions() const { return _speechOptions; }
    int speechCount() const { return _speechCount; }

protected:
    void Awake() override;

private:
    void ShowMessage(const std::string& text, std::function<void()> onContinue);
    void SetOptionsInteractable(bool interactable);
    void SetFlag(const char* name, bool value);
    void StartChoice();
    void HandleOptionClick(int index);
    void HandleContinueClick();
    void Finish();
    Platform::Routine IntroRoutine();
    Platform::Routine ChoiceRoutine();
    Platform::Routine JudgeRoutine(int index);
    Platform::Routine EndRoutine();
    const SpeechContent* Draw(SpeechContent::Type type, SpeechContent::Answer answer);

    Platform::Animator* _animator = nullptr;
    CongressBackgroundControl* _congressBackground = nullptr;
    Platform::Button* _buttonSpeechContinue = nullptr;
    std::array<ChoiceOption, 2> _options;
    int _speechCount = 0;
    std::vector<const SpeechContent*> _speechOptions;
    std::vector<const SpeechContent*> _availableSpeeches;
    std::function<void()> _messageCallback;
    Lanthorn::Audio::SoundInterface _applauseSfx;

    std::array<Platform::Subscription, 2> _optionClicks;
    Platform::Subscription _continueClick;
    Platform::Subscription _cutsceneHidden;
    Platform::RoutineHandle _routine;
};
