#pragma once

#include "platform/event/Event.h"
#include "platform/event/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <functional>
#include <string>
#include <vector>

namespace Platform {
class Animator;
class Button;
class Text;
} // namespace Platform

// A speech bubble that pages through texts; the player clicks its Next button to turn the page.
// Layout: <SpeechBubbleControl/> with children Text and Next (a button), and an Animator with the
// flag "MoreText" and the trigger "SpeechChange".
class SpeechBubbleControl : public Platform::Component {
    FT_COMPONENT(SpeechBubbleControl)

public:
    using Callback = std::function<void()>;

    // Localization keys, one per page, read through the game's text substitution.
    void ShowKeys(const std::vector<std::string>& keys, Callback onComplete);
    // Texts shown as they are, one per page.
    void ShowText(std::vector<std::string> pages, Callback onComplete);
    void ShowText(const std::string& text, Callback onComplete) {
        ShowText(std::vector<std::string>{text}, std::move(onComplete));
    }
    void PlayChange();

    // Raised when the last page is clicked away, before the completion action runs.
    Platform::Event<> onMessageDismiss;

    const std::string& currentPage() const;
    int pageCount() const { return static_cast<int>(_pages.size()); }
    Platform::Button* nextButton() const { return _next; }

protected:
    void Awake() override;

private:
    void ShowPage();
    void HandleNextClick();

    Platform::Text* _text = nullptr;
    Platform::Button* _next = nullptr;
    Platform::Animator* _animator = nullptr;
    std::vector<std::string> _pages;
    std::size_t _page = 0;
    Callback _onComplete;
    Platform::Subscription _nextClick;
};
