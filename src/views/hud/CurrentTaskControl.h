#pragma once

#include "platform/event/Event.h"
#include "platform/event/Subscription.h"
#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <string>

class DiplomacyContentControl;
class LawContentControl;
class MilitaryContentControl;
namespace Platform {
class Animator;
class Button;
class Node;
} // namespace Platform

// The paper the President holds, over the map and the task screens: a small preview that opens to
// full size to be read (the turn clock waits meanwhile), moves aside in a department and plays its
// finish when the task is done. Layout: <CurrentTaskControl law="BillPaper" military="MilitaryPaper"
// diplomacy="DiplomacyLetter" glideTime="0.35"/> with the children
// Paper/Lift/Papers (where the three papers are mounted), Paper/Preview (Button, the small paper),
// Full (its modal focus scope), Full/Paper (Button, the paper at full size), the optional
// Full/Continue (Button, closes it as well) and Places/<State name>,
// where the paper glides in each state (its width gives the paper's scale; `glideTime` seconds);
// state Off hides Paper. The root's Animator takes the integer "Position", the flags "Hover" and
// "Expired", the trigger "Action" and a state labelled "Finish".
class CurrentTaskControl : public Platform::Component {
    FT_COMPONENT(CurrentTaskControl)

public:
    enum class State { Off = 0, Preview = 1, FullPreview = 2, Delegate = 3, Military = 4 };

    Platform::Event<> onFullPreviewShow;
    Platform::Event<> onFullPreviewHide;

    void Configure(const Platform::LayoutFields& fields) override;

    void GotoState(State state);
    // Prints the task on the paper of its kind; an unknown id changes nothing.
    void SetTask(const std::string& taskId);
    // The paper itself on or off while the control stays where it is (around the force choice).
    void ShowPapers();
    void HidePapers();
    // The task ran out of time.
    void Expire();
    // The task is done: only from a department's position, where the paper leaves by its animation.
    void Finish();
    // What a click on the small paper and on the full paper do.
    void OpenPreview();
    void ClosePreview();

    bool canPreview() const { return _canPreview; }
    void setCanPreview(bool canPreview) { _canPreview = canPreview; }
    State state() const { return _state; }
    const std::string& taskId() const { return _taskId; }
    bool isExpired() const { return _expired; }
    bool isFinishing() const { return _finishAnim; }
    bool papersShown() const;
    // The paper is in hand, small or full; false in state Off.
    bool shown() const;
    LawContentControl* lawControl() const { return _lawControl; }
    DiplomacyContentControl* diplomacyControl() const { return _diplomacyControl; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetPapersShown(bool shown);
    void SetState(State state);
    void WriteLook();
    void EndFinish();
    void GlideToPlace();

    std::string _lawPrefab = "BillPaper";
    std::string _militaryPrefab = "MilitaryPaper";
    std::string _diplomacyPrefab = "DiplomacyLetter";
    Platform::Animator* _animator = nullptr;
    Platform::Node* _paper = nullptr;
    Platform::Button* _buttonPreview = nullptr;
    Platform::Button* _buttonFull = nullptr;
    Platform::Node* _full = nullptr;
    Platform::Node* _papersMount = nullptr;
    Platform::Node* _shadow = nullptr;
    Platform::Node* _places = nullptr;
    LawContentControl* _lawControl = nullptr;
    MilitaryContentControl* _militaryControl = nullptr;
    DiplomacyContentControl* _diplomacyControl = nullptr;
    State _state = State::Off;
    State _lastState = State::Off;
    std::string _taskId;
    bool _canPreview = true;
    bool _finishAnim = false;
    bool _wasTimePaused = false;
    bool _expired = false;
    bool _hover = false;
    float _glideTime = 0.35f;
    float _glideElapsed = 0;
    bool _gliding = false;
    Platform::Vec2 _glideFrom;
    Platform::Vec2 _glideTo;
    float _scaleFrom = 1;
    float _scaleTo = 1;
    Platform::Subscription _previewClick;
    Platform::Subscription _previewPointer;
    Platform::Subscription _fullClick;
    Platform::Subscription _continueClick;
    Platform::Subscription _finished;
};
