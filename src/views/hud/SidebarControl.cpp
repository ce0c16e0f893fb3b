/*
 * Keeps the HUD's meters, issue and war indicator in step with the current game session. While
 * enabled, the component listens to the session's change events and to the session being replaced;
 * a replacement moves the listeners over and repaints the panel. Meter changes either land at once
 * or run through MeterRoutine, which moves bar and label together. The Award methods only play
 * feedback: they drain a bar or fire animator triggers and leave the session's values as they are.
 * Awake has to run first, because it binds the nodes the other methods write to.
 */
#include "views/hud/SidebarControl.h"

#include "content/ContentManager.h"
#include "content/IssueContent.h"
#include "flow/Game.h"
#include "platform/anim/Animator.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "util/Util.h"
#include "views/hud/TaskQueueControl.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

float MaxAgenda() {
    return static_cast<float>(Game::settings().generalSettings.maxAgendaSupport);
}

float MaxApproval() {
    return static_cast<float>(Game::settings().generalSettings.maxApprovalRating);
}

// A maximum of zero or less gives 0 instead of dividing by it; 30 out of 120 gives 0.25. Results
// outside 0 to 1 are left for SetMeter to clamp.
float Fraction(float value, float maximum) {
    return maximum > 0 ? value / maximum : 0;
}

} // namespace

void SidebarControl::Awake() {
    _animator = GetComponent<Platform::Animator>();
    _approval = {BindNode("Approval/Bar"), Bind<Platform::Text>("Approval/Label"),
                 Bind<Platform::Image>("Approval/BgFill")};
    _agenda = {BindNode("Agenda/Bar"), Bind<Platform::Text>("Agenda/Label"),
               Bind<Platform::Image>("Agenda/BgFill")};
    _issueText = Bind<Platform::Text>("Issue/Label");
    _issueIcons = BindNode("Issue/Icons");
    _warStatusAnimator = Bind<Platform::Animator>("WarIndicator");
    _taskQueueControl = Bind<TaskQueueControl>("Queue");
}

void SidebarControl::OnEnable() {
    if (Game::instance == nullptr) {
        return;
    }
    _sessionReplaced = Game::instance->onSessionReplaced.Subscribe([this](GameSession& session) {
        Subscribe(session);
        ShowAll(session);
    });
    Subscribe(Game::instance->session());
    ShowAll(Game::instance->session());
}

// Lets go of the session while hidden; changes missed meanwhile are picked up by ShowAll in the
// next OnEnable.
void SidebarControl::OnDisable() {
    _sessionSubscriptions.clear();
    _sessionReplaced.Reset();
}

void SidebarControl::Subscribe(GameSession& session) {
    // Clearing first keeps listeners on a replaced session from staying registered beside the new
    // ones.
    _sessionSubscriptions.clear();
    _sessionSubscriptions.push_back(
        session.onWartimeStatusChanged.Subscribe([this](WarState s) { ShowWar(s); }));
    _sessionSubscriptions.push_back(
        session.onAgendaSupportChanged.Subscribe([this](float oldValue, float newValue, bool effects) {
            HandleAgendaChange(oldValue, newValue, effects);
        }));
    _sessionSubscriptions.push_back(
        session.onApprovalRatingChanged.Subscribe([this](float oldValue, float newValue, bool effects) {
            HandleApprovalChange(oldValue, newValue, effects);
        }));
    _sessionSubscriptions.push_back(
        session.onIssueChanged.Subscribe([this](IssueType issue) { ShowIssue(issue); }));
}

void SidebarControl::ShowAll(GameSession& session) {
    ShowWar(session.warState());
    SetAgenda(session.agendaSupport(), true);
    SetApproval(session.approvalRating(), true);
    ShowIssue(session.issue());
    if (_animator != nullptr) {
        _animator->SetBool("AgendaMeter/MaxHighlight", session.agendaSupport() >= MaxAgenda());
    }
}

float SidebarControl::MeterValue(const MeterContainer& meter) {
    return meter.slider->rect().scale.x;
}

void SidebarControl::SetMeter(MeterContainer& meter, float fraction, bool withLabel) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    meter.slider->rect().scale.x = fraction;
    if (withLabel) {
        // A hair under a whole percent still reads as the percent below, not above.
        const float percent = std::round(fraction * 100 * 1000) / 1000;
        // After the rounding above, 55.0001 has become 55 and reads 55%, while 55.2 is raised to
        // 56%.
        meter.text->setText(std::to_string(static_cast<int>(std::ceil(percent))) + "%");
    }
}

void SidebarControl::SetAgenda(float value, bool withLabel) {
    SetMeter(_agenda, Fraction(value, MaxAgenda()), withLabel);
}

void SidebarControl::SetApproval(float value, bool withLabel) {
    SetMeter(_approval, Fraction(value, MaxApproval()), withLabel);
}

void SidebarControl::ShowIssue(IssueType issue) {
    const IssueContent* content =
        ContentManager::instance != nullptr ? ContentManager::instance->GetIssue(issue) : nullptr;
    _issueText->setText(content != nullptr ? content->name() : std::string(Utils::Util::EnumName(issue)));
    const std::string_view name = Utils::Util::EnumName(issue);
    // Icons are matched by the enum's own name, not by the content's display name. Without a match
    // they all end up hidden.
    for (std::size_t i = 0; i < _issueIcons->childCount(); ++i) {
        Platform::Node& icon = _issueIcons->child(i);
        icon.SetActive(icon.name() == name);
    }
}

void SidebarControl::ShowWar(WarState state) {
    _warStatusAnimator->SetBool("War", state == WarState::War);
    _warStatusAnimator->SetBool("Instant", true);
}

void SidebarControl::Trigger(const std::string& name) {
    if (_animator != nullptr) {
        _animator->SetTrigger(name);
    }
}

void SidebarControl::Play(const char* sound) {
    if (Game::instance != nullptr) {
        Game::instance->PlaySFX(sound);
    }
}

// A change without effects is painted at once; one with effects picks sound and trigger by
// direction and then animates. A gain at the maximum has equal old and new values, so it is tested
// first to still get its feedback. Equal values below the maximum play nothing.
void SidebarControl::HandleAgendaChange(float oldValue, float newValue, bool showEffects) {
    if (!showEffects) {
        SetAgenda(newValue, true);
    } else {
        const float maximum = MaxAgenda();
        if (oldValue == maximum && newValue == maximum) {
            Play("meter_increase");
            Trigger("AgendaMeter/Maxed");
        } else if (oldValue < newValue) {
            Play("meter_increase");
            Trigger(newValue == maximum ? "AgendaMeter/MaxAchieved" : "AgendaMeter/Increase");
        } else if (oldValue > newValue) {
            Play("meter_decrease");
            Trigger("AgendaMeter/Decrease");
        }
        StartRoutine(MeterRoutine(false, oldValue, newValue, true));
    }
    if (_animator != nullptr && Game::instance != nullptr) {
        // Reads the session rather than the bar, so the highlight can change while the meter is
        // still moving.
        _animator->SetBool("AgendaMeter/MaxHighlight",
                           Game::instance->session().agendaSupport() >= MaxAgenda());
    }
}

void SidebarControl::HandleApprovalChange(float oldValue, float newValue, bool showEffects) {
    if (!showEffects) {
        SetApproval(newValue, true);
        return;
    }
    const float maximum = MaxApproval();
    // Approval is compared in whole points here: with a maximum of 100, going from 99.2 to 99.7
    // counts as staying full and plays Maxed rather than Increase.
    if (std::ceil(oldValue) == std::ceil(newValue) && std::ceil(newValue) == maximum) {
        Play("meter_increase");
        Trigger("ApprovalMeter/Maxed");
    } else if (oldValue < newValue) {
        Play("meter_increase");
        Trigger(newValue == maximum ? "ApprovalMeter/MaxAchieved" : "ApprovalMeter/Increase");
    } else if (oldValue > newValue) {
        Play("meter_decrease");
        Trigger("ApprovalMeter/Decrease");
    }
    StartRoutine(MeterRoutine(true, oldValue, newValue, true));
}

// Interpolates linearly until the elapsed time reaches 1. The first pass runs before any wait and
// puts the meter on its start value; clamping s makes the last pass land on the target even after
// a long frame. For agenda from 40 to 60, an elapsed time of 0.25 gives 45.
Platform::Routine SidebarControl::MeterRoutine(bool approval, float from, float to, bool withLabel) {
    float elapsed = 0;
    for (;;) {
        const float s = std::clamp(elapsed, 0.0f, 1.0f);
        const float value = from + s * (to - from);
        if (approval) {
            // The approval meter moves in whole points.
            SetApproval(std::ceil(value), withLabel);
        } else {
            SetAgenda(value, withLabel);
        }
        if (s >= 1) {
            co_return;
        }
        co_await Platform::WaitFrame();
        elapsed += engine().time().deltaTime();
    }
}

Platform::Routine SidebarControl::AwardRoutine(bool approval) {
    Trigger(approval ? "ApprovalMeter/EndFeedback" : "AgendaMeter/EndFeedback");
    co_await Platform::WaitSeconds(1);
    MeterContainer& meter = approval ? _approval : _agenda;
    // The background fill takes the bar's present length before the bar drains, so it keeps
    // marking the old level.
    meter.bgFill->node().rect().scale.x = MeterValue(meter);
    if (Game::instance == nullptr) {
        co_return;
    }
    const GameSession& session = Game::instance->session();
    // withLabel is false, so the percentage stays on show while the bar runs down to 0.
    co_await Platform::WaitRoutine(StartRoutine(
        MeterRoutine(approval, approval ? session.approvalRating() : session.agendaSupport(), 0, false)));
}

void SidebarControl::AwardAgendaSupport() {
    StartRoutine(AwardRoutine(false));
}

void SidebarControl::AwardApprovalSupport() {
    StartRoutine(AwardRoutine(true));
}

void SidebarControl::AwardAgendaBonus() {
    Trigger("AgendaMeter/Bonus");
}

void SidebarControl::AwardWarBonus(bool success) {
    if (_animator != nullptr) {
        // Set before the trigger, so the animator already has the outcome when the bonus starts.
        _animator->SetBool("WarIndicator/Positive", success);
    }
    Trigger("WarIndicator/Bonus");
}
