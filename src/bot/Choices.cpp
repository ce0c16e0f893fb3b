/*
 * Picks the next element to press by asking one rule per view, in a fixed order of priority. Next
 * walks ORDER and For hands each shown screen to its rule; a rule that yields nothing lets the
 * views behind it have their turn. The rules keep almost no state: they read the stage of a task
 * from which elements are present or already on, so a task of several presses unfolds over several
 * calls. Where an answer can be right or wrong, the good strategy asks TaskKnowledge and the
 * careless one draws from the seeded generator.
 */
#include "bot/Choices.h"

#include "util/Util.h"
#include "views/common/GenericMessageView.h"
#include "views/end/CertificateView.h"
#include "views/end/EndScreenView.h"
#include "views/end/IntermissionView.h"
#include "views/hud/HudView.h"
#include "views/map/GameplayView.h"
#include "views/map/HelpView.h"
#include "views/menu/AvatarSelectionView.h"
#include "views/menu/CreditsView.h"
#include "views/menu/DisconnectionView.h"
#include "views/menu/LoginView.h"
#include "views/menu/TitleMenuView.h"
#include "views/tasks/AgendaSelectionView.h"
#include "views/tasks/AideView.h"
#include "views/tasks/CongressCutsceneView.h"
#include "views/tasks/DelegationView.h"
#include "views/tasks/DiplomacyCutsceneView.h"
#include "views/tasks/SpeechView.h"
#include "views/tasks/WhiteHouseView.h"

#include <array>
#include <cctype>
#include <map>
#include <string_view>

namespace {

using ArmedForce = TaskKnowledge::ArmedForce;

// Candidates are numbered from 0, so the drawn avatar lies between 0 and 11.
constexpr int AVATARS = 12;
// Each name serves twice: as the node under "AgendaPanel/Issues/" and as the issue by which
// TaskKnowledge judges speech lines.
constexpr std::array<const char*, 6> ISSUES = {"Deficit", "Education", "Energy",
                                               "Kids",    "Health",    "Security"};
// Views that ask something of the player come before the ones behind them.
constexpr std::array<std::string_view, 19> ORDER = {GenericMessageView::componentName,
                                                    LoginView::componentName,
                                                    DisconnectionView::componentName,
                                                    AideView::componentName,
                                                    SpeechView::componentName,
                                                    AgendaSelectionView::componentName,
                                                    AvatarSelectionView::componentName,
                                                    IntermissionView::componentName,
                                                    EndScreenView::componentName,
                                                    HelpView::componentName,
                                                    CreditsView::componentName,
                                                    TitleMenuView::componentName,
                                                    DiplomacyCutsceneView::componentName,
                                                    CongressCutsceneView::componentName,
                                                    WhiteHouseView::componentName,
                                                    DelegationView::componentName,
                                                    GameplayView::componentName,
                                                    HudView::componentName,
                                                    CertificateView::componentName};
// Hud looks this path up and Pressed compares against it; if the two differed, the good bot would
// go on asking for help and never reach EndYear.
constexpr std::string_view HELP = "Buttons/Help";
constexpr std::string_view BUILDINGS = "Map/Content/Board/Objects/";
// Ends in the middle of a node name on purpose: the row number follows directly.
constexpr std::string_view VOTES = "Papers/Law/Votes/Row";
constexpr std::string_view FORCES = "Military/Paper/Forces/";
// Departments that take a signed bill, rightly or not.
constexpr std::array<const char*, 6> BILL_DEPARTMENTS = {"Education", "Energy",   "Health",
                                                         "Security",  "Treasury", "Defense"};
// The force toggles of the Defense paper, by the name of their node.
constexpr std::array<std::pair<ArmedForce, std::string_view>, 5> FORCE_TOGGLES = {
    {{ArmedForce::Army, "Army"},
     {ArmedForce::Navy, "Navy"},
     {ArmedForce::Airforce, "AirForce"},
     {ArmedForce::Marines, "Marines"},
     {ArmedForce::CoastGuard, "CoastGuard"}}};
// On a screen the bot has no rule for, the buttons that move on, best first.
constexpr std::array<std::string_view, 6> MOVING_ON = {"Continue", "Next", "Okay", "Close", "Done", "Back"};

bool SameWords(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast matters because tolower is undefined for negative values, which a plain char
        // can hold.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Turns the pointer of a lookup, null when nothing was found, into a copy that outlives the screen
// list.
std::optional<BotTarget> Pick(const BotTarget* target) {
    return target != nullptr ? std::optional<BotTarget>(*target) : std::nullopt;
}

// The order of the paths is their priority; absent ones are skipped, so a caller can list the
// steps of a screen and get the first one on offer.
std::optional<BotTarget> FirstOf(const BotScreen& screen, std::initializer_list<std::string_view> paths) {
    for (std::string_view path : paths) {
        if (const BotTarget* target = screen.Find(path)) {
            return *target;
        }
    }
    return std::nullopt;
}

// The thumbs of one bill line: Up and Down.
struct Vote {
    const BotTarget* up = nullptr;
    const BotTarget* down = nullptr;
};

// Groups the thumbs by row number, in ascending order. "Papers/Law/Votes/Row3/Up" leaves "3/Up"
// after the prefix, which sets votes[3].up. The pointers lead into screen.targets and hold only
// while that list is unchanged. A row may come back with just one thumb set.
std::map<int, Vote> Votes(const BotScreen& screen) {
    std::map<int, Vote> votes;
    for (const BotTarget& target : screen.targets) {
        const std::string_view path = target.path;
        if (!path.starts_with(VOTES)) {
            continue;
        }
        const std::string_view rest = path.substr(VOTES.size());
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos) {
            continue;
        }
        const int row = std::atoi(std::string(rest.substr(0, slash)).c_str());
        const std::string_view thumb = rest.substr(slash + 1);
        if (thumb == "Up") {
            votes[row].up = &target;
        } else if (thumb == "Down") {
            votes[row].down = &target;
        }
    }
    return votes;
}

} // namespace

// Avatar and issue are drawn once, so repeated looks at the same screen agree. All guesses share
// this generator: an added or reordered draw changes every later guess for the same seed. The
// knowledge is held by reference and has to outlive this object.
Choices::Choices(const BotOptions& options, const TaskKnowledge& knowledge)
    : _options(options), _knowledge(knowledge), _random(options.seed) {
    _avatar = static_cast<int>(_random() % AVATARS);
    _issue = ISSUES[_random() % ISSUES.size()];
}

// Stays set once Help has been pressed. It is called for real presses only, so a Help button that
// was merely proposed is proposed again.
void Choices::Pressed(const BotTarget& target) {
    _readHelp = _readHelp || target.path == HELP;
}

// Each call moves the generator on, so call it only where a guess is needed.
bool Choices::Coin() {
    return (_random() & 1U) != 0;
}

// Priority comes from ORDER and not from the order of the screens. Since a rule may return
// nothing, a shown view does not block the ones after it: a map with nowhere to go lets the HUD
// answer.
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
    // Reached only when no known view offered a press. Views in ORDER are left out here, because
    // their rule has already decided to wait and a generic button would override that.
    for (const BotScreen& screen : screens) {
        bool known = false;
        for (std::string_view view : ORDER) {
            known = known || screen.view == view;
        }
        if (!known) {
            // The button names are tried in order of preference, so Continue wins over Back
            // whatever their order on the screen.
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
    if (view == GenericMessageView::componentName) {
        return Message(screen);
    }
    if (view == LoginView::componentName) {
        return FirstOf(screen, {"Desktop/Panel/NoThanks", "Mobile/State1/Panel/Buttons/NoThanks"});
    }
    if (view == DisconnectionView::componentName) {
        return FirstOf(screen, {"Panel/Buttons/Cancel"});
    }
    if (view == AideView::componentName) {
        // Congress overrides a vetoed declaration of war; only the careless bot tries.
        const bool veto = _options.strategy == BotStrategy::Careless && Coin();
        // A speech bubble is read to its end before anything is signed. The veto is drawn again on
        // each call, but only for the careless strategy, so the others use up no random number
        // here.
        return FirstOf(screen, {"SpeechBubble/Next",
                                veto ? "Papers/Signature/Buttons/Veto" : "Papers/Signature/Buttons/Sign",
                                "Papers/Close"});
    }
    if (view == SpeechView::componentName) {
        return Speech(screen);
    }
    if (view == AgendaSelectionView::componentName) {
        return Agenda(screen);
    }
    if (view == AvatarSelectionView::componentName) {
        return Avatar(screen);
    }
    if (view == IntermissionView::componentName) {
        return FirstOf(screen, {"Caption/Continue"});
    }
    if (view == EndScreenView::componentName) {
        return FirstOf(screen, {"SpeechBubble/Next", "Score/Buttons/Certificate"});
    }
    if (view == HelpView::componentName) {
        return FirstOf(screen, {"Panel/Back"});
    }
    if (view == CreditsView::componentName) {
        return FirstOf(screen, {"Back"});
    }
    if (view == TitleMenuView::componentName) {
        return FirstOf(screen, {"Menu/Card/Buttons/NewGame"});
    }
    // Both cutscenes are matched by the end of the path, so the button may sit anywhere in them.
    if (view == DiplomacyCutsceneView::componentName || view == CongressCutsceneView::componentName) {
        return Pick(screen.FindEnding("Continue"));
    }
    if (view == WhiteHouseView::componentName) {
        return OvalOffice(screen);
    }
    if (view == DelegationView::componentName) {
        return Department(screen);
    }
    if (view == GameplayView::componentName) {
        return Map(screen);
    }
    if (view == HudView::componentName) {
        return Hud(screen);
    }
    // The certificate ends up here: it stands in ORDER without a rule, which also keeps Next from
    // trying the generic buttons on it. AutoPlayer handles that screen itself.
    return std::nullopt;
}

// A button labelled with the configured difficulty wins, in whatever letter case. On other
// messages Yes comes before Okay, so questions are answered with consent.
std::optional<BotTarget> Choices::Message(const BotScreen& screen) const {
    const std::string_view difficulty = Utils::Util::EnumName(_options.difficulty);
    for (const BotTarget& target : screen.targets) {
        if (SameWords(target.label, difficulty)) {
            return target;
        }
    }
    return FirstOf(screen, {"Panel/Buttons/Yes", "Panel/Buttons/Okay"});
}

// Takes two calls: the first presses the candidate, the next finds it on and confirms. Without the
// check for on, the bot would press the same candidate again and never confirm. A candidate that
// is not shown leads straight to Confirm.
std::optional<BotTarget> Choices::Avatar(const BotScreen& screen) const {
    const BotTarget* candidate = screen.Find("Stage/Candidates/Candidate" + std::to_string(_avatar));
    if (candidate != nullptr && !candidate->on) {
        return *candidate;
    }
    return FirstOf(screen, {"Footer/Confirm"});
}

// Selects first and continues on a later call, as Avatar does, but only after the speech bubble
// has been read.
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

// Waits until both options are shown. The idle strategy speaks too, and tosses a coin like the
// careless one.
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
        // Judging the first line settles both: if it is not right, the second is taken. A line the
        // content does not know counts as not right.
        const std::optional<bool> right = _knowledge.IsRightSpeechLine(_issue, first->label);
        return right.value_or(false) ? *first : *second;
    }
    return Coin() ? *first : *second;
}

// An empty result means there is nowhere to go. Only a careless bot holding a bill strays from the
// right building, and its guess may still hit the right one.
std::string Choices::Destination() {
    const std::string right = _knowledge.Destination();
    if (_options.strategy != BotStrategy::Careless || !_knowledge.HoldsBill()) {
        return right;
    }
    const std::string held = _knowledge.InHand();
    // The map is read again many times while one paper is in hand. A fresh draw each time would
    // send the bot to another building before it had delivered.
    if (held != _guessedFor) {
        _guessedFor = held;
        _guess = BILL_DEPARTMENTS[_random() % BILL_DEPARTMENTS.size()];
    }
    return _guess;
}

// For the working strategies the order is Capitol, then the paper in hand, then waiting mail. A
// destination that cannot be pressed yet yields nothing, and mail is not fetched instead. Yielding
// nothing passes the turn to the HUD.
std::optional<BotTarget> Choices::Map(const BotScreen& screen) {
    const BotTarget* capitol = screen.Find(std::string(BUILDINGS) + "Capitol");
    if (Working()) {
        // Congress's invitation lapses; the papers wait.
        if (capitol != nullptr) {
            return *capitol;
        }
        const std::string destination = Destination();
        if (!destination.empty()) {
            return Pick(screen.Find(std::string(BUILDINGS) + destination));
        }
        if (_knowledge.MailWaiting() > 0) {
            return Pick(screen.Find(std::string(BUILDINGS) + "WhiteHouse"));
        }
        return std::nullopt;
    }
    if (capitol == nullptr) {
        return std::nullopt;
    }
    // Inauguration day closes every department: the term cannot begin until the President has
    // spoken in the Capitol, so even the idle bot goes.
    for (const BotTarget& target : screen.targets) {
        // Another pressable element on the map, such as a department, shows that the day is over;
        // from then on the idle bot ignores the Capitol.
        if (target.path != capitol->path && target.path != std::string(BUILDINGS) + "WhiteHouse") {
            return std::nullopt;
        }
    }
    return *capitol;
}

// The good bot gets nothing but Help here until Pressed has recorded it, so it does not end a year
// before that.
std::optional<BotTarget> Choices::Hud(const BotScreen& screen) const {
    if (_options.strategy == BotStrategy::Good && !_readHelp) {
        // A well-informed student has read the help once.
        return FirstOf(screen, {HELP});
    }
    // Untimed, the button can be pressed once the year's clock has run through; everything in
    // front of the HUD has been seen to by then.
    return FirstOf(screen, {"EndYear"});
}

// The checks run from the most pressing to the least: close a paper, work on a bill, decide who
// answers a letter, fetch the next message, leave. Leaving sooner would abandon what lies on the
// desk.
std::optional<BotTarget> Choices::OvalOffice(const BotScreen& screen) {
    if (auto okay = FirstOf(screen, {"Papers/Okay"})) {
        return okay;
    }
    if (auto vote = Bill(screen)) {
        return vote;
    }
    // The letter needs a decision only while both people can be chosen. If the content cannot tell
    // who is needed, the good bot sends the secretary.
    const BotTarget* president = screen.FindEnding("President");
    const BotTarget* secretary = screen.FindEnding("SecretaryOfState");
    if (president != nullptr && secretary != nullptr) {
        const bool inPerson = _options.strategy == BotStrategy::Good
                                  ? _knowledge.LetterNeedsPresident().value_or(false)
                                  : Coin();
        return inPerson ? *president : *secretary;
    }
    // The idle bot skips the mail and goes straight to Leave.
    if (Working()) {
        if (auto mail = FirstOf(screen, {"Controls/NextMessage"})) {
            return mail;
        }
    }
    return FirstOf(screen, {"Controls/Leave"});
}

// Casts one vote per call. Rows with a thumb already on are done, so repeated calls move down the
// bill until only the signature is left.
std::optional<BotTarget> Choices::Bill(const BotScreen& screen) {
    for (const auto& [row, vote] : Votes(screen)) {
        if (vote.up == nullptr || vote.down == nullptr || vote.up->on || vote.down->on) {
            continue;
        }
        const bool veto = _options.strategy == BotStrategy::Good
                              ? _knowledge.IsBadBillLine(row - 1).value_or(false)
                              : Coin();
        return veto ? *vote.down : *vote.up;
    }
    // Sign is taken whenever it can be pressed; Veto is the choice only when Sign is not on offer.
    return FirstOf(screen, {"Papers/Signature/Buttons/Sign", "Papers/Signature/Buttons/Veto"});
}

// News and results are cleared first, then a force is assigned, then the question of intervention
// is answered, and a paper is delegated only when none of these is open. Leave comes last, so the
// bot does not walk out on an open task.
std::optional<BotTarget> Choices::Department(const BotScreen& screen) {
    if (auto next = FirstOf(screen, {"Newspaper/Continue", "Result/Leave"})) {
        return next;
    }
    if (auto force = Forces(screen)) {
        return force;
    }
    const BotTarget* deploy = screen.Find("Actions/DeployTroops");
    const BotTarget* stayOut = screen.Find("Actions/DontGetInvolved");
    if (deploy != nullptr && stayOut != nullptr) {
        // Drawn for the good strategy as well, which then replaces it; the draw still moves the
        // generator on.
        bool out = Coin();
        if (_options.strategy == BotStrategy::Good) {
            const std::vector<ArmedForce> right = _knowledge.RightForces();
            // Staying out is recognised by NoIntervention in first place. With no known answer the
            // good bot deploys.
            out = !right.empty() && right.front() == ArmedForce::NoIntervention;
        }
        return out ? *stayOut : *deploy;
    }
    if (auto delegate = FirstOf(screen, {"Actions/Delegate"})) {
        return delegate;
    }
    return FirstOf(screen, {"Leave"});
}

// Settles on a single force over two calls: one turns a toggle on, the next sees it on and presses
// Assign. Without toggles there is no such paper, and Department goes on to its other steps.
std::optional<BotTarget> Choices::Forces(const BotScreen& screen) {
    std::vector<std::pair<ArmedForce, const BotTarget*>> toggles;
    for (const auto& [force, name] : FORCE_TOGGLES) {
        if (const BotTarget* toggle = screen.Find(std::string(FORCES) + std::string(name))) {
            if (toggle->on) {
                return FirstOf(screen, {"Military/Paper/Assign"});
            }
            toggles.emplace_back(force, toggle);
        }
    }
    if (toggles.empty()) {
        return std::nullopt;
    }
    if (_options.strategy != BotStrategy::Good) {
        return *toggles[_random() % toggles.size()].second;
    }
    const std::vector<ArmedForce> right = _knowledge.RightForces();
    // Follows the order of FORCE_TOGGLES, not that of the answer: if Marines and Navy are both
    // right, Navy is pressed.
    for (const auto& [force, toggle] : toggles) {
        if (std::find(right.begin(), right.end(), force) != right.end()) {
            return *toggle;
        }
    }
    // None of the right forces is on offer, so the first toggle is taken to keep the task moving.
    return *toggles.front().second;
}
