/*
 * Presents the player preferences as rows of toggles, where each toggle pairs a test for being the
 * chosen value with an action that stores it. Awake builds these pairs, ShowValues turns on the
 * toggles whose test passes, and a toggle turned on by the player runs its action. While the view
 * is shown it follows onChanged, so changes from elsewhere appear too, and it holds the turn timer
 * stopped until it hides.
 */
#include "views/common/SettingsView.h"

#include "flow/Game.h"
#include "flow/PlayerPreferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

#include <cmath>

namespace {

PreferenceValues Current() {
    return PlayerPreferences::instance != nullptr ? PlayerPreferences::instance->values()
                                                  : PreferenceValues{};
}

// Rounds because a float such as 0.7 times 100 may miss 70 slightly. 0.704 still matches 70, but
// 0.706 gives 71; a volume that matches no step selects no toggle in its row.
bool SameVolume(float volume, int percent) {
    return std::lround(volume * 100) == percent;
}

// Without a preferences instance the choice is dropped, and Current keeps answering with default
// values.
template <typename Set>
void Change(Set set) {
    if (PlayerPreferences::instance != nullptr) {
        set(*PlayerPreferences::instance);
    }
}

} // namespace

void SettingsView::Awake() {
    _buttonBack = Bind<Platform::Button>("Panel/Back");
    _backClick = _buttonBack->onClick.Subscribe([this] { Hide(); });

    for (const int percent : VOLUME_STEPS) {
        const float volume = static_cast<float>(percent) / 100.0f;
        AddChoice(
            "Music", std::to_string(percent),
            [percent] { return SameVolume(Current().musicVolume, percent); },
            [volume] { Change([volume](PlayerPreferences& p) { p.SetMusicVolume(volume); }); });
        AddChoice(
            "Effects", std::to_string(percent),
            [percent] { return SameVolume(Current().effectsVolume, percent); },
            [volume] { Change([volume](PlayerPreferences& p) { p.SetEffectsVolume(volume); }); });
    }
    AddSwitch(
        "Mute", [] { return Current().muted; },
        [](bool on) { Change([on](PlayerPreferences& p) { p.SetMuted(on); }); });
    AddSwitch(
        "Fullscreen", [] { return Current().fullscreen; },
        [](bool on) { Change([on](PlayerPreferences& p) { p.SetFullscreen(on); }); });
    for (const int percent : {100, 125, 150}) {
        AddChoice(
            "TextSize", std::to_string(percent), [percent] { return Current().textSize == percent; },
            [percent] { Change([percent](PlayerPreferences& p) { p.SetTextSize(percent); }); });
    }
    AddSwitch(
        "ReducedMotion", [] { return Current().reducedMotion; },
        [](bool on) { Change([on](PlayerPreferences& p) { p.SetReducedMotion(on); }); });
    for (const TimeLimit limit :
         {TimeLimit::Standard, TimeLimit::Double, TimeLimit::Tenfold, TimeLimit::Untimed}) {
        AddChoice(
            "TimeLimit", std::string(TimeLimitName(limit)), [limit] { return Current().timeLimit == limit; },
            [limit] { Change([limit](PlayerPreferences& p) { p.SetTimeLimit(limit); }); });
    }
}

void SettingsView::AddChoice(const std::string& row, const std::string& name, std::function<bool()> chosen,
                             std::function<void()> choose) {
    // The handler below captures an index, since a reference to this element might not survive
    // later growth of _choices.
    Choice& choice = _choices.emplace_back();
    choice.toggle = Bind<Platform::Toggle>("Panel/Rows/" + row + "/Choices/" + name);
    choice.chosen = std::move(chosen);
    choice.choose = std::move(choose);
    // A toggle in a group that is turned on again stays on: the choice is made once it reads as on.
    choice.changed = choice.toggle->onValueChanged.Subscribe([this, index = _choices.size() - 1](bool on) {
        // Turning off is ignored because the newly chosen toggle does the storing; _showing keeps
        // ShowValues from writing displayed values back as if the player had picked them.
        if (on && !_showing) {
            _choices[index].choose();
        }
    });
}

void SettingsView::AddSwitch(const std::string& row, std::function<bool()> on,
                             std::function<void(bool)> set) {
    // Both tests share one getter, inverted for "off", so exactly one of the two matches.
    AddChoice(
        row, "off", [on] { return !on(); }, [set] { set(false); });
    AddChoice(row, "on", on, [set] { set(true); });
}

void SettingsView::ShowValues() {
    _showing = true;
    // Each row's group turns its other choices off as the chosen one comes on.
    for (Choice& choice : _choices) {
        if (choice.chosen()) {
            choice.toggle->setIsOn(true);
        }
    }
    _showing = false;
}

bool SettingsView::Show() {
    if (!BaseView::Show()) {
        return false;
    }
    ShowValues();
    if (PlayerPreferences::instance != nullptr) {
        _changed = PlayerPreferences::instance->onChanged.Subscribe(
            [this](const PreferenceValues&) { ShowValues(); });
    }
    // Remembers whether this view stopped the timer, so that Hide does not start one that was
    // already idle.
    _pausedClock = false;
    if (Game::instance != nullptr && Game::instance->turnTimer().active()) {
        Game::instance->turnTimer().Stop();
        _pausedClock = true;
    }
    return true;
}

bool SettingsView::Hide() {
    if (!BaseView::Hide()) {
        return false;
    }
    // Ends the updates from onChanged until the next Show, which reads all values afresh.
    _changed = {};
    if (_pausedClock && Game::instance != nullptr) {
        Game::instance->turnTimer().Start();
    }
    _pausedClock = false;
    return true;
}
