/*
 * Plays a list of skits line by line, with _skitIndex and _skitDialogIndex marking the place. Show
 * picks the skits, starts the sound and resets both indices; Advance then moves to the next line,
 * crosses into the next skit where needed, and hides the view once the list is used up. Both the
 * continue button and the scripted routine drive the showing through Advance, and ShowLine puts
 * the current line on screen.
 */
#include "views/end/IntermissionView.h"

#include "audio/SoundManager.h"
#include "content/ContentManager.h"
#include "content/SkitContent.h"
#include "core/IntermissionSkits.h"
#include "flow/Game.h"
#include "platform/anim/Animator.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Node.h"
#include "platform/service/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "util/Util.h"

void IntermissionView::Awake() {
    _animator = GetComponent<Platform::Animator>();
    // The array index is the numeric value of the picture's enum entry and the node name is that
    // entry's name; ShowLine relies on the same order.
    for (std::size_t i = 0; i < _pictures.size(); ++i) {
        const auto image = static_cast<SkitContent::Image>(i);
        _pictures[i] = BindNode("Screen/" + std::string(Utils::Util::EnumName(image)));
    }
    _ted = Bind<Platform::Animator>("Ted");
    _jane = Bind<Platform::Animator>("Jane");
    _text = Bind<Platform::Text>("Caption/Text");
    _continue = Bind<Platform::Button>("Caption/Continue");
    _continueClick = _continue->onClick.Subscribe([this] { Advance(); });
}

bool IntermissionView::Show() {
    return Show(Type::None);
}

// Type::None leaves _skitIds as it was, which is how the overload without arguments repeats a
// showing.
bool IntermissionView::Show(Type type) {
    if (type != Type::None && Game::instance != nullptr) {
        _skitIds = IntermissionSkits(type, Game::instance->session(), Game::settings());
    }
    if (!BaseView::Show()) {
        return false;
    }
    if (Game::instance != nullptr) {
        Game::instance->PlayMusic(Game::MusicType::Intermission);
        Game::instance->PlaySFX("news_stinger");
    }
    _jingle = Lanthorn::Audio::SoundManager::PlaySFXLoop("news_jingle");
    _skitIndex = -1;
    _skitDialogIndex = -1;
    _currentSkit = nullptr;
    Advance();
    if (_playsByItself) {
        // A routine left from an earlier showing would advance the lines as well, skipping through
        // them too fast.
        _scripted.Stop();
        _scripted = StartRoutine(ScriptedRoutine());
    }
    return true;
}

Platform::Routine IntermissionView::ScriptedRoutine() {
    while (visible()) {
        co_await Platform::WaitSeconds(0.25f);
        Advance();
    }
}

bool IntermissionView::Hide() {
    if (!BaseView::Hide()) {
        return false;
    }
    if (_jingle.valid()) {
        _jingle.Stop();
    }
    return true;
}

void IntermissionView::Advance() {
    if (!visible()) {
        return;
    }
    ++_skitDialogIndex;
    // The loop passes over skits that are unknown or have no lines. With skits of two and one
    // lines, successive calls show 0/0, 0/1 and 1/0, and the fourth hides the view.
    while (_currentSkit == nullptr || _skitDialogIndex >= static_cast<int>(_currentSkit->dialogs().size())) {
        ++_skitIndex;
        _skitDialogIndex = 0;
        if (_skitIndex >= static_cast<int>(_skitIds.size())) {
            _currentSkit = nullptr;
            Hide();
            return;
        }
        const std::string& id = _skitIds[static_cast<std::size_t>(_skitIndex)];
        _currentSkit = ContentManager::instance != nullptr ? ContentManager::instance->GetSkit(id) : nullptr;
        if (_currentSkit == nullptr) {
            Platform::Log::Error("IntermissionView: no skit with the id '" + id + "'");
        }
    }
    ShowLine();
}

void IntermissionView::ShowLine() {
    const SkitContent::Dialog& line = _currentSkit->dialogs()[static_cast<std::size_t>(_skitDialogIndex)];
    _text->setText(Game::instance != nullptr ? Game::instance->ParseString(line.content()) : line.content());
    for (std::size_t i = 0; i < _pictures.size(); ++i) {
        _pictures[i]->SetActive(static_cast<std::size_t>(line.image()) == i);
    }
    // A speaker other than Ted counts as Jane, so one anchor talks while the other is still.
    const bool ted = line.speaker() == SkitContent::Speaker::Ted;
    if (_animator != nullptr && _animator->controller() != nullptr) {
        // A line by the speaker already shown leaves its trigger unused; cleared here, it cannot
        // pull the name plate back after the other anchor's line.
        _animator->ResetTrigger(ted ? "Jane" : "Ted");
        _animator->SetTrigger(std::string(Utils::Util::EnumName(line.speaker())));
        _animator->SetTrigger("SpeechChange");
    }
    SetTalking(_ted, ted);
    SetTalking(_jane, !ted);
}

void IntermissionView::SetTalking(Platform::Animator* anchor, bool talking) {
    if (anchor->controller() != nullptr) {
        anchor->SetBool("Talking", talking);
    }
}
