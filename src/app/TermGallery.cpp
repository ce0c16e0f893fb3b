/*
 * Takes pictures of the term's speeches, intermissions and closing screens, with a game and a view
 * manager lent by the caller. All views are loaded in one batch; then the session is filled with
 * the values a screen needs, the view is shown, and game and engine are ticked together until it
 * is ready to be saved. Screens are moved on by raising their buttons' click events. A speech or
 * end screen that does not get ready in time is logged and counted, and the next picture is still
 * tried; only a failed load ends the run early.
 */
#include "TermGallery.h"

#include "Gallery.h"

#include "content/ContentManager.h"
#include "flow/Game.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/service/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/view/ViewManager.h"
#include "platform/view/ViewNames.h"
#include "util/Util.h"
#include "views/common/GenericMessageView.h"
#include "views/end/CertificateView.h"
#include "views/end/EndScreenView.h"
#include "views/end/IntermissionView.h"
#include "views/tasks/AgendaSelectionView.h"
#include "views/tasks/AgendaToggleControl.h"
#include "views/tasks/CongressCutsceneView.h"
#include "views/tasks/SpeechView.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr float STEP = 1.0f / 60.0f;
// Waiting for a screen to reach its state draws every frame; long frames keep that quick.
constexpr float WAIT_STEP = 0.1f;

// Runs frames until the condition holds, at most `seconds` of game time.
bool TickUntil(Platform::Engine& engine, Game& game, const std::function<bool()>& done, float seconds,
               float step = WAIT_STEP) {
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frame. With 5 seconds and the default step this runs about 50 frames.
    for (float played = 0; played < seconds; played += step) {
        if (done()) {
            return true;
        }
        // The game is ticked first and with the same step as the engine, so that both move through
        // the same game time.
        game.Tick(step);
        engine.Tick(step);
    }
    return done();
}

// Lets animations settle at the normal frame rate before a picture.
void Settle(Platform::Engine& engine, Game& game, float seconds) {
    // A condition that is never true makes the wait play its full time: half a second at this step
    // is about 30 frames.
    TickUntil(
        engine, game, [] { return false; }, seconds, STEP);
}

// Does nothing for a null node or one without a button, so a wrong path shows up only later, as a
// wait that runs out.
void Press(Platform::Node* node) {
    if (auto* button = node != nullptr ? node->GetComponent<Platform::Button>() : nullptr) {
        button->onClick.Raise();
    }
}

// The vice president and the speaker are fixed, so the caller picks a president other than Avatar9
// and Avatar3 to have three different faces.
void Cast(GameSession& session, AvatarType president) {
    session.setAvatar(president);
    session.setVpAvatar(AvatarType::Avatar9);
    session.setHouseSpeakerAvatar(AvatarType::Avatar3);
}

// Expects a session that was just reset. It sets turn 5, so a caller that needs another turn sets
// it afterwards.
void FinishedTerm(GameSession& session) {
    Cast(session, AvatarType::Avatar7);
    session.setCurrentTurn(5);
    session.setIssue(IssueType::Energy);
    session.setGender(GenderType::Male);
    session.setDifficulty(GameDifficultyType::Normal);
    session.SetApproval(68, false);
    // Takes the largest agenda support from the settings, so the value stays at the limit when the
    // settings change.
    session.SetAgenda(static_cast<float>(Game::settings().generalSettings.maxAgendaSupport), false);
    // If the content lists no war nations, the id keeps the value it had after the reset.
    if (const auto nations = ContentManager::instance->GetWarNationIds(); !nations.empty()) {
        session.setWarNationId(nations.front());
    }
    session.setWarTurn(2);
    session.setWarEndTurn(3);
    session.setPlaytime("01:05:00");
    session.setBillsSignedCorrectly(9);
    session.setBillsSignedIncorrectly(2);
    session.setBadPoliciesVetoed(5);
    session.setLawsDelegatedCorrectly(7);
    session.setLawsDelegatedIncorrectly(1);
    session.setCorrectDiplomacies(3);
    session.setIncorrectDiplomacies(1);
    session.setCorrectMilitaryActions(2);
    session.setIncorrectMilitaryActions(0);
}

} // namespace

int TermGallery::Render(Platform::Engine& engine, Platform::ImageCodec& codec, const std::string& folder,
                        Game& game, Platform::ViewManager& views) {
    const auto names =
        Platform::ViewNames<AgendaSelectionView, CongressCutsceneView, SpeechView, IntermissionView,
                            EndScreenView, CertificateView, GenericMessageView>();
    bool loaded = false;
    views.LoadViews([&loaded] { loaded = true; }, Platform::Canvas::MID, names);
    // Without its views nothing here can be drawn, so the whole gallery ends and counts as a
    // single failure in the caller's sum.
    if (!TickUntil(
            engine, game, [&loaded] { return loaded; }, 5)) {
        Platform::Log::Error("Gallery: the term's views did not load");
        return 1;
    }
    int failures = 0;
    // Counts a picture that cannot be written instead of stopping, so the remaining ones are still
    // made.
    const auto save = [&](const std::string& name) {
        const std::string file = (std::filesystem::path(folder) / ("Term_" + name + ".png")).string();
        if (Gallery::Save(engine, codec, file)) {
            Platform::Log::Info("Gallery: " + file);
        } else {
            ++failures;
        }
    };
    // Plays one frame after hiding, so that the next view is shown in a frame of its own.
    const auto hideAll = [&] {
        views.HideAllViews();
        game.Tick(STEP);
        engine.Tick(STEP);
    };

    GameSession& session = game.session();
    session.Reset();
    Cast(session, AvatarType::Avatar2);
    auto* agenda = views.GetView<AgendaSelectionView>();
    agenda->Show();
    Settle(engine, game, 0.5f);
    // The toggles are indexed by the enum's value, so their order in the view must match
    // IssueType. The issue is chosen before Continue is pressed, as a player would do it.
    agenda->issues()[static_cast<std::size_t>(IssueType::Health)]->onClick.Raise(true);
    Press(&agenda->buttonContinue()->node());
    Settle(engine, game, 1.0f);
    save("AgendaSpeech");
    hideAll();

    session.Reset();
    Cast(session, AvatarType::Avatar2);
    session.setCurrentTurn(2);
    session.setIssue(IssueType::Health);
    session.SetAgenda(30, false);
    auto* speech = views.GetView<SpeechView>();
    speech->Show();
    // The result is kept because the button is pressed either way. If the speech did not open
    // within 15 seconds, the check below skips the second wait and records the failure at once.
    const bool opened = TickUntil(
        engine, game, [speech] { return speech->continueButton()->interactable(); }, 15);
    Press(&speech->continueButton()->node());
    if (opened && TickUntil(
                      engine, game,
                      [speech] {
                          // The count is tested first, so that option(0) is not read before the
                          // lines exist.
                          return speech->speechOptions().size() == 2 &&
                                 speech->option(0).button->interactable();
                      },
                      10)) {
        Settle(engine, game, 0.5f);
        save("SpeechChoice");
    } else {
        Platform::Log::Error("Gallery: the speech never offered its lines");
        ++failures;
    }
    hideAll();

    auto* intermission = views.GetView<IntermissionView>();
    for (IntermissionType type :
         {IntermissionType::Opening, IntermissionType::Welcome, IntermissionType::Turn1,
          IntermissionType::Turn2, IntermissionType::Turn3, IntermissionType::Turn4}) {
        session.Reset();
        FinishedTerm(session);
        // The turn is the distance of the type from Welcome: Welcome itself gives 0, and Turn1
        // gives 1 as long as it directly follows Welcome in the enum. It must come after
        // FinishedTerm, which sets turn 5.
        session.setCurrentTurn(static_cast<int>(type) - static_cast<int>(IntermissionType::Welcome));
        intermission->Show(type);
        Settle(engine, game, 1.2f);
        save(std::string("Intermission_") + std::string(Utils::Util::EnumName(type)));
        intermission->Hide();
        hideAll();
    }

    session.Reset();
    FinishedTerm(session);
    auto* end = views.GetView<EndScreenView>();
    end->Show();
    // Waits for the cutscene to leave the screen; after 15 seconds at most the picture is taken in
    // any case.
    TickUntil(
        engine, game, [&] { return !views.GetView<CongressCutsceneView>()->visible(); }, 15);
    Settle(engine, game, 0.5f);
    save("Farewell");
    // The path must match the node names in the end screen's layout. If nothing is found, the
    // press has no effect.
    Press(end->node().Find("SpeechBubble/Next"));
    // The score is counted up over time, so the picture waits for the view to report the end of
    // the count, for up to 30 seconds.
    if (TickUntil(
            engine, game, [end] { return end->countedUp(); }, 30)) {
        Settle(engine, game, 0.5f);
        save("EndScreen");
    } else {
        Platform::Log::Error("Gallery: the end screen never counted its score");
        ++failures;
    }
    hideAll();

    // The session is not reset here, so the certificate is drawn for the same finished term as the
    // end screen.
    auto* certificate = views.GetView<CertificateView>();
    certificate->Show();
    Settle(engine, game, 0.5f);
    save("Certificate");
    hideAll();

    // Uses the same list as the load, so only this gallery's views go and the caller's manager
    // stays usable.
    views.UnloadViews(names);
    engine.Tick(STEP);
    return failures;
}
