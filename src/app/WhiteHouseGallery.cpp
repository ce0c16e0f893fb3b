/*
 * Poses the White House view in a series of game states and saves a picture of each. Render builds
 * its own Game and ViewManager, loads the one view and then, for each entry of Situations, resets
 * the session, lets the entry queue mail and press controls, and saves the screen. Time moves only
 * when the engine is ticked, so the helpers tick on after a press. All situations share one view
 * and session, hence the reset before and the Hide after each.
 */
#include "app/WhiteHouseGallery.h"

#include "app/AppScreens.h"
#include "app/Gallery.h"
#include "audio/SoundManager.h"
#include "content/BillTaskContent.h"
#include "content/ContentManager.h"
#include "content/DiplomacyTaskContent.h"
#include "core/SettingsManager.h"
#include "flow/Game.h"
#include "flow/SettingsLoader.h"
#include "platform/resource/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/service/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Toggle.h"
#include "platform/view/ViewManager.h"
#include "views/papers/LawProposalControl.h"
#include "views/papers/SignatureControl.h"
#include "views/tasks/WhiteHouseView.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr float STEP = 1.0f / 60.0f;
// Every frame is drawn, so waits take long strides; the pictures are of settled states.
constexpr float STRIDE = 0.1f;

// Cuts the wait to whole strides and adds one short step: 0.6 seconds becomes six ticks of 0.1 and
// one of 1/60, and even a zero wait ticks once.
void Run(Platform::Engine& engine, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / STRIDE); ++i) {
        engine.Tick(STRIDE);
    }
    engine.Tick(STEP);
}

// Tests done before each tick, so a condition already met costs no time, and once more at the end,
// so one met by the last tick still counts. A limit of 4 seconds allows at most 40 ticks.
bool RunUntil(Platform::Engine& engine, const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / STRIDE) && !done(); ++i) {
        engine.Tick(STRIDE);
    }
    return done();
}

} // namespace

// Adds up the text of a bill's policies, so sizes of 40 and 55 count as 95. Only a strictly longer
// bill replaces the best, so the first of equals wins, and the id stays empty when no bill has
// text. The cast relies on GetTasks returning bill content for TaskType::Bill.
std::string WhiteHouseGallery::LongestBill() {
    std::string id;
    std::size_t longest = 0;
    for (const BaseTaskContent* task : ContentManager::instance->GetTasks(TaskType::Bill)) {
        std::size_t length = 0;
        for (const auto& policy : static_cast<const BillTaskContent&>(*task).policies()) {
            length += policy.content().size();
        }
        if (length > longest) {
            longest = length;
            id = task->id();
        }
    }
    return id;
}

// Follows the same rule as LongestBill, measured on each letter's single description.
std::string WhiteHouseGallery::LongestLetter() {
    std::string id;
    std::size_t longest = 0;
    for (const BaseTaskContent* task : ContentManager::instance->GetTasks(TaskType::Diplomacy)) {
        const std::size_t length = static_cast<const DiplomacyTaskContent&>(*task).description().size();
        if (length > longest) {
            longest = length;
            id = task->id();
        }
    }
    return id;
}

namespace {

// Presses for the next message once the view has had time to open, so the task must be in the
// mailbox before the call.
void TakePaper(Platform::Engine& engine, WhiteHouseView& view) {
    view.Show();
    Run(engine, 0.6f);
    view.mainControls().buttonNextMessage->Press();
    Run(engine, 1.0f);
}

// Rows whose thumbs-up node is inactive get no vote.
void Thumbs(LawProposalControl& law, bool up) {
    for (int row = 0; row < law.voteCount(); ++row) {
        const auto& vote = law.vote(row);
        if (vote.thumbsUp->node().activeSelf()) {
            (up ? vote.thumbsUp : vote.thumbsDown)->setIsOn(true);
        }
    }
}

struct Situation {
    const char* name;
    std::function<void(Platform::Engine&, Game&, WhiteHouseView&)> play;
};

const std::vector<Situation>& Situations() {
    static const std::vector<Situation> situations = {
        {"Mailbox",
         [](Platform::Engine& engine, Game& game, WhiteHouseView& view) {
             for (const char* id : {"Diplomacy01", "BillSecurity01", "Diplomacy02"}) {
                 game.session().AddMailboxTask(id, true);
             }
             view.Show();
             Run(engine, 1.6f);
         }},
        {"Bill",
         [](Platform::Engine& engine, Game& game, WhiteHouseView& view) {
             game.session().AddMailboxTask(WhiteHouseGallery::LongestBill(), true);
             TakePaper(engine, view);
             LawProposalControl& law = *view.lawControl();
             // One row up and one down puts both votes in a single picture; the bill needs at
             // least two rows for this.
             law.vote(0).thumbsUp->setIsOn(true);
             law.vote(1).thumbsDown->setIsOn(true);
             Run(engine, 0.5f);
         }},
        {"Feedback",
         [](Platform::Engine& engine, Game& game, WhiteHouseView& view) {
             game.session().AddMailboxTask(WhiteHouseGallery::LongestBill(), true);
             TakePaper(engine, view);
             Thumbs(*view.lawControl(), true);
             engine.Tick(STEP);
             view.signatureControl()->signButton()->Press();
             // Waits for the dismiss button to show, not for a fixed time, up to 60 seconds.
             RunUntil(
                 engine, [&view] { return view.mainControls().buttonDismiss->node().activeInHierarchy(); },
                 60);
             Run(engine, 0.4f);
         }},
        {"ShortBill",
         [](Platform::Engine& engine, Game& game, WhiteHouseView& view) {
             game.session().AddMailboxTask("BillSecurity02", true);
             TakePaper(engine, view);
         }},
        {"TutorialThumbs",
         [](Platform::Engine& engine, Game& game, WhiteHouseView& view) {
             // Render marks the tutorial as seen before each situation, so this one takes that
             // back before the bill opens.
             game.session().setHasSeenBillTutorial(false);
             game.session().AddMailboxTask("BillSecurity02", true);
             TakePaper(engine, view);
             Run(engine, 0.6f);
         }},
        {"TutorialSign",
         [](Platform::Engine& engine, Game& game, WhiteHouseView& view) {
             game.session().setHasSeenBillTutorial(false);
             game.session().AddMailboxTask("BillSecurity02", true);
             TakePaper(engine, view);
             Run(engine, 0.6f);
             view.lawControl()->vote(0).thumbsUp->setIsOn(true);
             Run(engine, 0.5f);
         }},
        {"Letter",
         [](Platform::Engine& engine, Game& game, WhiteHouseView& view) {
             game.session().AddMailboxTask(WhiteHouseGallery::LongestLetter(), true);
             TakePaper(engine, view);
         }},
    };
    return situations;
}

} // namespace

int WhiteHouseGallery::Render(Platform::Engine& engine, Platform::ImageCodec& codec,
                              const std::string& folder) {
    std::string error;
    const auto settings = SettingsLoader::Load(engine.resources().root(), error);
    // LongestBill and LongestLetter go through ContentManager::instance, so it must exist before a
    // situation plays.
    if (!settings || ContentManager::instance == nullptr) {
        Platform::Log::Error("Gallery: the White House needs its settings and content: " + error);
        return 1;
    }
    Lanthorn::Audio::SoundManager::configuration.directory = "Sounds/";
    Game game;
    AppScreens screens;
    game.setScreens(&screens);
    Platform::Node& managerNode = engine.scene().root().AddChild("WhiteHouseGallery");
    auto& views = managerNode.AddComponent<Platform::ViewManager>();
    const std::vector<std::string> names = {std::string(WhiteHouseView::componentName)};
    bool loaded = false;
    views.LoadViews([&loaded] { loaded = true; }, Platform::Canvas::MID, names);
    // A load that takes longer than 4 seconds counts as one failure.
    int failures = RunUntil(
                       engine, [&loaded] { return loaded; }, 4)
                       ? 0
                       : 1;
    auto* view = views.GetView<WhiteHouseView>();
    for (const Situation& situation : Situations()) {
        if (view == nullptr) {
            break;
        }
        game.session().Reset();
        game.session().setIssue(IssueType::Education);
        game.session().setHasSeenBillTutorial(true);
        situation.play(engine, game, *view);
        const std::string file =
            (std::filesystem::path(folder) / (std::string("Situation_WhiteHouse") + situation.name + ".png"))
                .string();
        if (Gallery::Save(engine, codec, file)) {
            Platform::Log::Info("Gallery: " + file);
        } else {
            ++failures;
        }
        view->Hide();
        Run(engine, 0.1f);
    }
    views.UnloadViews(names);
    engine.Tick(STEP);
    managerNode.Destroy();
    engine.Tick(STEP);
    // screens is declared after game and so destroyed first; the pointer is cleared while both
    // still exist.
    game.setScreens(nullptr);
    return failures;
}
