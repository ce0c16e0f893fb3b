#include "bot/Choices.h"

#include "util/Util.h"

#include <array>
#include <cctype>
#include <string_view>

namespace {

constexpr int AVATARS = 12;
constexpr std::array<const char*, 6> ISSUES = {"Deficit", "Education", "Energy",
                                               "Kids",    "Health",    "Security"};
// Views that ask something of the player come before the ones behind them.
constexpr std::array<std::string_view, 14> ORDER = {
    "GenericMessageView",  "LoginView",           "DisconnectionView", "AideView",      "SpeechView",
    "AgendaSelectionView", "AvatarSelectionView", "IntermissionView",  "EndScreenView", "HelpView",
    "CreditsView",         "TitleMenuView",       "GameplayView",      "HudView"};
constexpr std::string_view HELP = "Buttons/Help";
// On a screen the bot has no rule for, the buttons that move on, best first.
constexpr std::array<std::string_view, 6> MOVING_ON = {"Continue", "Next", "Okay", "Close", "Done", "Back"};

bool SameWords(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::optional<BotTarget> Pick(const BotTarget* target) {
    return target != nullptr ? std::optional<BotTarget>(*target) : std::nullopt;
}

std::optional<BotTarget> FirstOf(const BotScreen& screen, std::initializer_list<std::string_view> paths) {
    for (std::string_view path : paths) {
        if (const BotTarget* target = screen.Find(path)) {
            return *target;
        }
    }
    return std::nullopt;
}

} // namespace

Choices::Choices(const BotOptions& options, SpeechJudge judge)
    : _options(options), _judge(std::move(judge)), _random(options.seed) {
    _avatar = static_cast<int>(_random() % AVATARS);
    _issue = ISSUES[_random() % ISSUES.size()];
}

void Choices::Pressed(const BotTarget& target) {
    _readHelp = _readHelp || target.path == HELP;
}

bool Choices::Coin() {
    return (_random() & 1U) != 0;
}

std::optional<BotTarget> Choices::Next(const std::vector<BotScreen>& screens) {
    for (std::string_view view : ORDER) {
        for (const BotScreen& screen : screens) {
            if (screen.view == view) {
                if (auto target = For(screen)) {
                    return target;
                }
            }
        }
    }
    for (const BotScreen& screen : screens) {
        bool known = screen.view == "CertificateView";
        for (std::string_view view : ORDER) {
            known = known || screen.view == view;
        }
        if (!known) {
            for (std::string_view name : MOVING_ON) {
                if (const BotTarget* target = screen.FindEnding(name)) {
                    return *target;
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<BotTarget> Choices::For(const BotScreen& screen) {
    const std::string_view view = screen.view;
    if (view == "GenericMessageView") {
        return Message(screen);
    }
    if (view == "LoginView") {
        return FirstOf(screen, {"Desktop/Panel/NoThanks", "Mobile/State1/Panel/Buttons/NoThanks"});
    }
    if (view == "DisconnectionView") {
        return FirstOf(screen, {"Panel/Buttons/Cancel"});
    }
    if (view == "AideView") {
        // Congress overrides a vetoed declaration of war; only the careless bot tries.
        const bool veto = _options.strategy == BotStrategy::Careless && Coin();
        return FirstOf(screen, {"SpeechBubble/Next",
                                veto ? "Papers/Signature/Buttons/Veto" : "Papers/Signature/Buttons/Sign",
                                "Papers/Close"});
    }
    if (view == "SpeechView") {
        return Speech(screen);
    }
    if (view == "AgendaSelectionView") {
        return Agenda(screen);
    }
    if (view == "AvatarSelectionView") {
        return Avatar(screen);
    }
    if (view == "IntermissionView") {
        return FirstOf(screen, {"Caption/Continue"});
    }
    if (view == "EndScreenView") {
        return FirstOf(screen, {"SpeechBubble/Next", "Score/Buttons/Certificate"});
    }
    if (view == "HelpView") {
        return FirstOf(screen, {"Panel/Back"});
    }
    if (view == "CreditsView") {
        return FirstOf(screen, {"Back"});
    }
    if (view == "TitleMenuView") {
        return FirstOf(screen, {"Menu/Card/Buttons/NewGame"});
    }
    if (view == "GameplayView") {
        return Map(screen);
    }
    if (view == "HudView" && _options.strategy == BotStrategy::Good && !_readHelp) {
        // A well-informed student has read the help once.
        return FirstOf(screen, {HELP});
    }
    if (view == "HudView") {
        // Untimed, the button can be pressed once the year's clock has run through; everything in
        // front of the HUD has been seen to by then.
        return FirstOf(screen, {"EndYear"});
    }
    return std::nullopt;
}

std::optional<BotTarget> Choices::Message(const BotScreen& screen) const {
    const std::string_view difficulty = Utils::Util::EnumName(_options.difficulty);
    for (const BotTarget& target : screen.targets) {
        if (SameWords(target.label, difficulty)) {
            return target;
        }
    }
    return FirstOf(screen, {"Panel/Buttons/Yes", "Panel/Buttons/Okay"});
}

std::optional<BotTarget> Choices::Avatar(const BotScreen& screen) const {
    const BotTarget* candidate = screen.Find("Stage/Candidates/Candidate" + std::to_string(_avatar));
    if (candidate != nullptr && !candidate->on) {
        return *candidate;
    }
    return FirstOf(screen, {"Footer/Confirm"});
}

std::optional<BotTarget> Choices::Agenda(const BotScreen& screen) const {
    if (auto next = FirstOf(screen, {"SpeechBubble/Next"})) {
        return next;
    }
    const BotTarget* issue = screen.Find("AgendaPanel/Issues/" + _issue);
    if (issue != nullptr && !issue->on) {
        return *issue;
    }
    return FirstOf(screen, {"AgendaPanel/Continue"});
}

std::optional<BotTarget> Choices::Speech(const BotScreen& screen) {
    if (auto next = FirstOf(screen, {"Panel/Continue"})) {
        return next;
    }
    const BotTarget* first = screen.Find("Panel/Option1");
    const BotTarget* second = screen.Find("Panel/Option2");
    if (first == nullptr || second == nullptr) {
        return std::nullopt;
    }
    if (_options.strategy == BotStrategy::Good) {
        const std::optional<bool> right = _judge(first->label);
        return right.value_or(false) ? *first : *second;
    }
    return Coin() ? *first : *second;
}

std::optional<BotTarget> Choices::Map(const BotScreen& screen) const {
    const BotTarget* capitol = screen.Find("Map/Content/Board/Objects/Capitol");
    if (_options.strategy != BotStrategy::Idle || capitol == nullptr) {
        return Pick(capitol);
    }
    // Inauguration day closes every department: the term cannot begin until the President has
    // spoken in the Capitol, so even the idle bot goes.
    for (const BotTarget& target : screen.targets) {
        if (target.path != capitol->path && target.path != "Map/Content/Board/Objects/WhiteHouse") {
            return std::nullopt;
        }
    }
    return *capitol;
}
