#pragma once

#include "platform/event/Subscription.h"
#include "platform/scene/ComponentName.h"
#include "platform/view/BaseView.h"

#include <functional>
#include <string>

namespace Platform {
class Button;
class Node;
class Text;
} // namespace Platform

// A modal message: a title, a text and one or two buttons. Each button has a Label text child. The
// okay button moves to the slot of the role it plays: Buttons/Center alone, Buttons/Left as the blue no.
class GenericMessageView : public Platform::BaseView {
    FT_COMPONENT(GenericMessageView)

public:
    using Callback = std::function<void()>;

    using BaseView::Show;
    // One button; `onDismiss` runs after the view starts hiding.
    void Show(const std::string& title, const std::string& message, const std::string& okayString,
              Callback onDismiss);
    // A question; with `useBlueNo` the cancel button is the blue okay button instead of the slate no.
    void Show(const std::string& title, const std::string& message, const std::string& noString,
              const std::string& yesString, Callback onCancel, Callback onAccept, bool useBlueNo);

    const Platform::Text* header() const { return _header; }
    const Platform::Text* content() const { return _content; }
    Platform::Button* noButton() const { return _noButton; }
    Platform::Button* yesButton() const { return _yesButton; }
    Platform::Button* okayButton() const { return _okayButton; }

protected:
    void Awake() override;

private:
    void ShowTexts(const std::string& title, const std::string& message);
    static void SetLabel(Platform::Button& button, const std::string& text);
    void PlaceOkay(const char* slot);
    void OnClick(Callback& callback);

    Platform::Text* _header = nullptr;
    Platform::Text* _content = nullptr;
    Platform::Button* _noButton = nullptr;
    Platform::Button* _yesButton = nullptr;
    Platform::Button* _okayButton = nullptr;
    Callback _onOkayClick;
    Callback _onNoClick;
    Callback _onYesClick;
    Platform::Subscription _okayClick;
    Platform::Subscription _noClick;
    Platform::Subscription _yesClick;
};
