/*
 * Holds a list of pages and an index into it, and shows one page until Next is clicked. ShowKeys
 * looks up its texts and passes them to ShowText, which replaces the current pages and callback. A
 * click turns the page or, on the last one, empties the list and reports the end.
 */
#include "views/tasks/SpeechBubbleControl.h"

#include "flow/Game.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void SpeechBubbleControl::Awake() {
    _text = Bind<Platform::Text>("Text");
    _next = Bind<Platform::Button>("Next");
    _animator = GetComponent<Platform::Animator>();
    _nextClick = _next->onClick.Subscribe([this] { HandleNextClick(); });
}

void SpeechBubbleControl::ShowKeys(const std::vector<std::string>& keys, Callback onComplete) {
    std::vector<std::string> pages;
    pages.reserve(keys.size());
    for (const std::string& key : keys) {
        // Without a game the key itself is shown.
        pages.push_back(Game::instance != nullptr ? Game::instance->GetString(key) : key);
    }
    ShowText(std::move(pages), std::move(onComplete));
}

void SpeechBubbleControl::ShowText(std::vector<std::string> pages, Callback onComplete) {
    _pages = std::move(pages);
    _page = 0;
    _onComplete = std::move(onComplete);
    ShowPage();
}

void SpeechBubbleControl::PlayChange() {
    if (_animator != nullptr) {
        _animator->SetTrigger("SpeechChange");
    }
}

const std::string& SpeechBubbleControl::currentPage() const {
    static const std::string none;
    return _page < _pages.size() ? _pages[_page] : none;
}

void SpeechBubbleControl::ShowPage() {
    _text->setText(currentPage());
    if (_animator != nullptr) {
        // Adding to the index, not subtracting from the size, avoids unsigned wraparound when
        // there are no pages.
        _animator->SetBool("MoreText", _page + 1 < _pages.size());
    }
}

void SpeechBubbleControl::HandleNextClick() {
    if (_page + 1 < _pages.size()) {
        ++_page;
        PlayChange();
        ShowPage();
        return;
    }
    // Clicks after the last page was dismissed end here, so completion is reported once.
    if (_pages.empty()) {
        return;
    }
    _pages.clear();
    _page = 0;
    onMessageDismiss.Raise();
    if (_onComplete) {
        // Moved out first, so a callback that calls ShowText keeps the new callback it sets.
        auto run = std::move(_onComplete);
        _onComplete = nullptr;
        run();
    }
}
