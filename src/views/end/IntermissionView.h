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

class SkitContent;

namespace Platform {
class Animator;
class Button;
class Node;
class Text;
} // namespace Platform

// The year-end television news: two anchors speak the lines of one or more skits while pictures
// change behind them; the view hides itself after the last line. Layout: an Animator (triggers "Ted",
// "Jane", "SpeechChange"), the pictures Screen/Inauguration, Screen/PressConference, Screen/GoodWar
// and Screen/BadWar, the anchors Ted and Jane (each an Animator with the flag "Talking"),
// Caption/Text and Caption/Continue.
class IntermissionView : public Platform::BaseView {
    FT_COMPONENT(IntermissionView)

public:
    using Type = IntermissionType;

    // Shows the skits of the previous showing again.
    bool Show() override;
    bool Show(Type type);
    // A scripted run has nobody to press continue: the lines then follow each other by themselves.
    void setPlaysByItself(bool playsByItself) { _playsByItself = playsByItself; }
    bool Hide() override;
    // The continue button's action: the next line, or the end of the showing.
    void Advance();

    const std::vector<std::string>& skitIds() const { return _skitIds; }
    int skitIndex() const { return _skitIndex; }
    int skitDialogIndex() const { return _skitDialogIndex; }

protected:
    void Awake() override;

private:
    void ShowLine();
    void SetTalking(Platform::Animator* anchor, bool talking);
    Platform::Routine ScriptedRoutine();

    Platform::Animator* _animator = nullptr;
    std::array<Platform::Node*, 4> _pictures{};
    Platform::Animator* _ted = nullptr;
    Platform::Animator* _jane = nullptr;
    Platform::Text* _text = nullptr;
    Platform::Button* _continue = nullptr;
    std::vector<std::string> _skitIds;
    int _skitIndex = -1;
    int _skitDialogIndex = -1;
    const SkitContent* _currentSkit = nullptr;
    Lanthorn::Audio::SoundInterface _jingle;
    Platform::Subscription _continueClick;
    Platform::RoutineHandle _scripted;
    bool _playsByItself = false;
};
