/*
 * Runs the last screen of a term: it computes the final score, shows the farewell address, then
 * reveals the score item by item. Show stores the total in the session, resets the display and
 * starts the speech bubble, whose callback HandleAddressShown starts CountUpRoutine. That routine
 * drives the animator and starts a CountRoutine for numbers that roll up. Reporting the result and
 * clearing the saved game happen already in Show, without waiting for the count. The buttons lead
 * on to the certificate or to a replay.
 */
#include "views/end/EndScreenView.h"

#include "flow/Game.h"
#include "online/SaveManager.h"
#include "online/WebManager.h"
#include "platform/anim/Animator.h"
#include "platform/resource/LayoutFields.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/view/ViewManager.h"
#include "util/Util.h"
#include "views/end/CertificateView.h"
#include "views/tasks/CongressBackgroundControl.h"
#include "views/tasks/CongressCutsceneView.h"
#include "views/tasks/SpeechBubbleControl.h"

#include <algorithm>
#include <cmath>

namespace {

// The index is shared: ITEM_NODES, ITEM_TRIGGERS, _items and the points array in CountUpRoutine
// must keep the same order, or points land in the wrong row.
constexpr std::array<const char*, 4> ITEM_NODES = {"PublicApproval", "AgendaProgress", "AgendaSupport",
                                                   "WarResolution"};
constexpr std::array<const char*, 4> ITEM_TRIGGERS = {"Approval", "Agenda", "AgendaBonus", "WarBonus"};
// CountUpRoutine casts the index to IssueType, so this order has to follow the values of that
// enumeration.
constexpr std::array<const char*, 6> ISSUE_NODES = {"Deficit", "Education", "Energy",
                                                    "Kids",    "Health",    "Security"};
// Positions in _items of the two rows whose labels Show takes from the score.
constexpr std::size_t AGENDA_SUPPORT = 2;
constexpr std::size_t WAR_RESOLUTION = 3;

} // namespace

void EndScreenView::Configure(const Platform::LayoutFields& fields) {
    BaseView::Configure(fields);
    _warColor = fields.ColorValue("warColor", _warColor);
    _peaceColor = fields.ColorValue("peaceColor", _peaceColor);
}

void EndScreenView::Awake() {
    _animator = GetComponent<Platform::Animator>();
    _chamber = Bind<CongressBackgroundControl>("Chamber");
    _speechBubble = Bind<SpeechBubbleControl>("SpeechBubble");
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const std::string path = std::string("Score/Items/") + ITEM_NODES[i];
        _items[i].label = Bind<Platform::Text>(path + "/Label");
        _items[i].points = Bind<Platform::Text>(path + "/Points");
        _items[i].animator = Bind<Platform::Animator>(path);
    }
    _textImpactPoints = Bind<Platform::Text>("Score/Total/Points");
    for (std::size_t i = 0; i < _issues.size(); ++i) {
        _issues[i] = BindNode(std::string("Score/Issues/") + ISSUE_NODES[i]);
    }
    _warIconBackground = Bind<Platform::Image>("Score/Items/WarResolution/Icon/Background");
    _images = BindNode("Score");
    _buttonCertificate = Bind<Platform::Button>("Score/Buttons/Certificate");
    _buttonReplay = Bind<Platform::Button>("Score/Buttons/Replay");
    _certificateClick = _buttonCertificate->onClick.Subscribe([this] {
        auto* certificate = Platform::ViewManager::instance->GetView<CertificateView>();
        // The score is hidden after the certificate has really opened; if it is absent or refuses,
        // the score stays on screen.
        if (certificate == nullptr || !certificate->Show()) {
            return;
        }
        _images->SetActive(false);
        // Lasts for one hide: the handler drops the subscription and brings the score back, and
        // the next click subscribes again.
        _certificateHidden = certificate->onHide.Subscribe([this](Platform::BaseView&) {
            _certificateHidden = {};
            _images->SetActive(true);
        });
    });
    _replayClick = _buttonReplay->onClick.Subscribe([] { Game::instance->Replay(); });
    _chamber->SetHudMode(true);
}

bool EndScreenView::Show() {
    if (!BaseView::Show()) {
        return false;
    }
    Game& game = *Game::instance;
    GameSession& session = game.session();
    _score = FinalScore::Compute(session, Game::settings());
    // Must come before ReportAndClear, which reads the points back from the session to report
    // them.
    session.setImpactPoints(_score.total());
    _pointsTotal = 0;
    _countedUp = false;
    for (Item& item : _items) {
        item.points->setText("0");
    }
    _textImpactPoints->setText("0");
    // A null warLabel leaves the row's present text in place.
    if (_score.warLabel != nullptr) {
        _items[WAR_RESOLUTION].label->setText(_score.warLabel);
    }
    _items[AGENDA_SUPPORT].label->setText(_score.agendaLabel);
    _images->SetActive(true);
    SetTrigger(_animator, "Reset");
    // Both flags go down here so that CountUpRoutine can raise them again when the view is shown a
    // second time.
    _animator->SetBool("On", false);
    _animator->SetBool("ButtonsOn", false);

    _speechBubble->node().SetActive(true);
    _chamber->Talk();
    _speechBubble->ShowKeys({_score.addressKey}, [this] { HandleAddressShown(); });
    // The handle is kept so that HandleAddressShown can cut the applause off when the address
    // ends.
    _applauseSfx = game.PlaySFX("congress_end_of_speech");
    ReportAndClear();

    if (auto* cutscene = Platform::ViewManager::instance->GetView<CongressCutsceneView>()) {
        // Subscribed before the cutscene is shown, so that even a hide during its Show call would
        // reach the handler.
        _cutsceneHidden = cutscene->onHide.Subscribe([this](Platform::BaseView&) {
            _cutsceneHidden = {};
            _chamber->Talk();
        });
        cutscene->Show();
    }
    return true;
}

void EndScreenView::ReportAndClear() {
    // Passed as both callbacks of CompleteGame, so the saved game is cleared whichever of them is
    // called. It captures nothing and therefore does not depend on this view still existing.
    // Without a login it runs at once.
    auto clear = [] {
        if (SaveManager::instance != nullptr) {
            SaveManager::instance->ClearGame({}, {});
        }
    };
    if (WebManager::instance != nullptr && WebManager::instance->isLoggedIn()) {
        WebManager::instance->CompleteGame(Game::instance->session().impactPoints(), clear, clear);
        return;
    }
    clear();
}

void EndScreenView::HandleAddressShown() {
    if (_applauseSfx.valid()) {
        _applauseSfx.Stop();
    }
    _speechBubble->node().SetActive(false);
    // An earlier count still running would add to the same _pointsTotal, so it is stopped first.
    _countUp.Stop();
    _countUp = StartRoutine(CountUpRoutine());
}

void EndScreenView::SetTrigger(Platform::Animator* animator, const std::string& name) {
    // An animator without a controller, or without this parameter, is passed over, so a layout may
    // leave out some of the animations. The pointer itself must not be null.
    if (animator->controller() != nullptr && animator->HasParameter(name)) {
        animator->SetTrigger(name);
    }
}

// Reveals the rows in order. After the opening second, a row with points takes 2.5 seconds (1 + 1
// + 0.5), or 2.25 if it is the last; a row without points takes 0.5, or 0.75 if last. With points
// in all four rows the buttons appear after about 10.75 seconds.
Platform::Routine EndScreenView::CountUpRoutine() {
    Game& game = *Game::instance;
    const GameSession& session = game.session();
    for (std::size_t i = 0; i < _issues.size(); ++i) {
        _issues[i]->SetActive(static_cast<IssueType>(i) == session.issue());
    }
    _warIconBackground->setColor(session.warState() == WarState::Peace ? _peaceColor : _warColor);
    _animator->SetBool("On", true);
    co_await Platform::WaitSeconds(1);
    const std::array<int, 4> points = {_score.approval, _score.agenda, _score.agendaBonus, _score.warBonus};
    for (std::size_t i = 0; i < _items.size(); ++i) {
        Item& item = _items[i];
        const bool last = i + 1 == _items.size();
        if (points[i] >= 1) {
            game.PlaySFX("end_game_bounce");
            co_await Platform::WaitSeconds(1);
            SetTrigger(_animator, ITEM_TRIGGERS[i]);
            game.PlaySFX("end_game_new_line");
            game.PlaySFX("end_game_score_counter");
            // Approval and agenda roll up from zero; the two bonus rows show their number at once,
            // while the total rolls up for all four.
            const bool counted = i < 2;
            if (counted) {
                StartRoutine(CountRoutine(item.points, 0, points[i], 1));
            } else {
                item.points->setText(std::to_string(points[i]));
            }
            // The start value is copied into the routine before _pointsTotal grows on the next
            // line. With 30 points counted and 20 to add, the text runs from 30 to 50.
            StartRoutine(CountRoutine(_textImpactPoints, _pointsTotal, points[i], 1));
            _pointsTotal += points[i];
            co_await Platform::WaitSeconds(1);
            SetTrigger(item.animator, "Done");
            SetTrigger(_animator, "ImpactPoints");
            co_await Platform::WaitSeconds(last ? 0.25f : 0.5f);
        } else {
            SetTrigger(_animator, ITEM_TRIGGERS[i]);
            co_await Platform::WaitSeconds(0.5f);
            SetTrigger(item.animator, "Done");
            item.points->setText("0");
            game.PlaySFX("end_game_new_line");
            if (last) {
                co_await Platform::WaitSeconds(0.25f);
            }
        }
    }
    _animator->SetBool("ButtonsOn", true);
    // Set last, so countedUp() turns true after the final row and the buttons.
    _countedUp = true;
}

Platform::Routine EndScreenView::CountRoutine(Platform::Text* text, int from, int add, float duration) {
    float elapsed = 0;
    while (true) {
        co_await Platform::WaitFrame();
        elapsed += engine().time().deltaTime();
        // The cap at 1 makes the final text exactly from + add, even when the last frame
        // overshoots the duration. Halfway through, from 30 with 15 to add shows 37, as 7.5 is
        // rounded down.
        const float share = std::min(1.0f, elapsed / duration);
        text->setText(std::to_string(from + static_cast<int>(std::floor(static_cast<float>(add) * share))));
        if (elapsed >= duration) {
            co_return;
        }
    }
}
