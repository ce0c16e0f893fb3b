/*
 * Builds a short-lived game with its own view manager, puts it into one prepared state after
 * another and saves a picture of each. A table pairs each picture's name with a set-up function
 * and an optional last-moment function. For each entry the loop resets the session, shows the map,
 * runs the set-up, shows the HUD, lets the frames settle and saves. The set-up functions work on
 * the game object, while the last-moment ones may reach into live views through
 * ViewManager::instance, so they need those views loaded and shown. The same game and view manager
 * then serve TermGallery, whose failures are added to the returned count.
 */
#include "GallerySituations.h"

#include "Gallery.h"
#include "TermGallery.h"
#include "WhiteHouseGallery.h"

#include "app/AppScreens.h"
#include "audio/SoundManager.h"

#include "content/BaseTaskContent.h"
#include "content/ContentManager.h"
#include "content/DiplomacyTaskContent.h"
#include "core/SettingsManager.h"
#include "flow/Game.h"
#include "flow/GameScreens.h"
#include "flow/SettingsLoader.h"
#include "platform/resource/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/service/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/view/ViewManager.h"
#include "views/hud/CurrentTaskControl.h"
#include "views/hud/HudView.h"
#include "views/hud/OverlayView.h"
#include "views/hud/QueuedTaskControl.h"
#include "views/hud/SidebarControl.h"
#include "views/hud/TaskQueueControl.h"
#include "views/map/BuildingControl.h"
#include "views/map/GameplayView.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Length of one frame in seconds. The loops below count frames, so 90 of them play 1.5 seconds.
constexpr float STEP = 1.0f / 60.0f;

struct Situation {
    const char* name;
    // Runs after the session reset and before the HUD is shown, so the HUD opens on the finished
    // state.
    std::function<void(Game&)> setUp;
    // Runs once the map has settled, two thirds of a second before the picture.
    std::function<void(Game&)> lastMoment;
};

// The first tasks of the content that match, so that a picture shows each kind of card.
std::vector<std::string> PickTasks(TaskType type, std::optional<WarState> war, std::size_t count) {
    // Keeps the order of the content. The result is shorter than `count`, or even empty, when too
    // few tasks match, so a caller that takes the first one relies on the content having it.
    std::vector<std::string> ids;
    for (const auto& task : ContentManager::instance->GetTasks()) {
        if (ids.size() == count) {
            break;
        }
        if (task->type() != type) {
            continue;
        }
        // The cast is unchecked and holds only for diplomacy tasks, so callers pass a war state
        // only together with TaskType::Diplomacy and std::nullopt with the other types.
        if (war && static_cast<const DiplomacyTaskContent&>(*task).warState() != *war) {
            continue;
        }
        ids.push_back(task->id());
    }
    return ids;
}

void Queue(GameSession& session, const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        session.AddPlayerTask(id, -1);
    }
}

// `elapsed` is a share of the turn's length, not seconds: with a duration of 100 and 0.35 the time
// is set to 35. The turn must be zero or more, since only the upper bound is checked before it
// indexes the table.
void StartClock(Game& game, int turn, float elapsed) {
    const auto& turns = Game::settings().turns;
    // A turn beyond the table, or one whose duration is not positive, gets a length of 100, so the
    // multiplication below still gives a usable time.
    const float duration =
        turn < static_cast<int>(turns.size()) && turns[static_cast<std::size_t>(turn)].duration > 0
            ? static_cast<float>(turns[static_cast<std::size_t>(turn)].duration)
            : 100.0f;
    // The time is set between Reset and Start, so that the clock starts from the chosen point.
    game.turnTimer().Reset(duration, false);
    game.turnTimer().setTime(duration * elapsed);
    game.turnTimer().Start();
}

// Asks for six tasks in all: three bills, two peacetime diplomacy tasks and one military task.
// ClosedCapitol and BillInHand build on this state, so a change here shows in their pictures too.
void TurnOneFullQueue(Game& game) {
    GameSession& session = game.session();
    session.setCurrentTurn(1);
    session.SetApproval(64, false);
    session.SetAgenda(38, false);
    session.setIssue(IssueType::Education);
    Queue(session, PickTasks(TaskType::Bill, std::nullopt, 3));
    Queue(session, PickTasks(TaskType::Diplomacy, WarState::Peace, 2));
    Queue(session, PickTasks(TaskType::Military, std::nullopt, 1));
    StartClock(game, 1, 0.35f);
}

// The session's war state and the filter for the diplomacy tasks are both War, so the queued
// letters fit the situation. LetterInHand builds on this state as well.
void Wartime(Game& game) {
    GameSession& session = game.session();
    session.setCurrentTurn(3);
    session.setWarState(WarState::War);
    session.SetApproval(41, false);
    session.SetAgenda(72, false);
    session.setIssue(IssueType::Energy);
    Queue(session, PickTasks(TaskType::Diplomacy, WarState::War, 2));
    Queue(session, PickTasks(TaskType::Military, std::nullopt, 1));
    Queue(session, PickTasks(TaskType::Bill, std::nullopt, 1));
    StartClock(game, 3, 0.8f);
}

// A turn-1 map with the Capitol closed: the pointer rests on the Treasury, the closed Capitol was
// just clicked, the front card was clicked and flies into the hand, and the game is saving.
void ClosedCapitol(Game& game) {
    TurnOneFullQueue(game);
    game.screens().SetBuildingAvailable(DepartmentType::Capitol, false);
}

// Works on what ClosedCapitol prepared and goes through the controls' own handlers, as input
// would, so the labels and the flight come from the normal code.
void LabelsAndFlight(Game& game) {
    auto* map = Platform::ViewManager::instance->GetView<GameplayView>();
    map->GetBuilding(DepartmentType::Treasury)->OnPointer(Platform::PointerEventType::Enter, {});
    map->GetBuilding(DepartmentType::Capitol)->GotoBuilding();
    auto* hud = Platform::ViewManager::instance->GetView<HudView>();
    // Needs at least one card in the queue. TurnOneFullQueue has filled it, and the settling
    // frames have passed since.
    QueuedTaskControl* front = hud->sidebarControl()->taskQueueControl()->queue().front();
    front->onClick.Raise(*front);
    game.screens().ShowSavingIndicator();
}

// Turn 1 with the longest shipped bill in hand, small beside the sidebar.
void BillInHand(Game& game) {
    TurnOneFullQueue(game);
    game.session().SetCurrentTask(WhiteHouseGallery::LongestBill());
}

// The same bill opened to be read: the map dims and the clock waits.
void OpenThePaper(Game&) {
    Platform::ViewManager::instance->GetView<HudView>()->currentTaskControl()->OpenPreview();
}

// The year's last moment in wartime: the letter in hand has run out.
void LetterInHand(Game& game) {
    Wartime(game);
    // The content must hold at least one wartime diplomacy task, because the first of the list is
    // taken unchecked. It is the same id that Wartime queues first, since PickTasks walks the
    // content in the same order.
    game.session().SetCurrentTask(PickTasks(TaskType::Diplomacy, WarState::War, 1).front());
}

// Both expiries start in the same frame, so the picture catches the held letter and queue slot 0
// at the same stage.
void RunOut(Game& game) {
    game.screens().PlayHeldTaskExpiry();
    game.screens().PlayQueueSlotExpiry(0);
}

// Ticks the engine itself while it waits, as nothing else runs frames here. It gives up after 200
// frames, about 3.3 seconds of game time, and then returns false.
bool LoadBatch(Platform::Engine& engine, Platform::ViewManager& views, const std::string& canvas,
               std::vector<std::string> names) {
    bool done = false;
    views.LoadViews([&done] { done = true; }, canvas, std::move(names));
    for (int i = 0; i < 200 && !done; ++i) {
        engine.Tick(STEP);
    }
    return done;
}

} // namespace

int GallerySituations::Render(Platform::Engine& engine, Platform::ImageCodec& codec,
                              const std::string& folder) {
    std::string error;
    const auto settings = SettingsLoader::Load(engine.resources().root(), error);
    if (!settings || ContentManager::instance == nullptr) {
        Platform::Log::Error("Gallery: no situations without settings and content: " + error);
        return 1;
    }
    // The map and the clock ask for their sounds as they do in play.
    Lanthorn::Audio::SoundManager::configuration.directory = "Sounds/";
    Game game;
    AppScreens screens;
    game.setScreens(&screens);
    Platform::Node& managerNode = engine.scene().root().AddChild("GallerySituations");
    auto& views = managerNode.AddComponent<Platform::ViewManager>();
    const std::vector<std::string> names = {std::string(GameplayView::componentName),
                                            std::string(HudView::componentName),
                                            std::string(OverlayView::componentName)};
    // The map goes on the back canvas and the HUD with its overlay on the middle one, which keeps
    // them above the map. If the first batch fails, the second is not requested.
    if (!LoadBatch(engine, views, Platform::Canvas::BACK, {names[0]}) ||
        !LoadBatch(engine, views, Platform::Canvas::MID, {names[1], names[2]})) {
        managerNode.Destroy();
        engine.Tick(STEP);
        // The screens are declared after the game and so are destroyed before it. Clearing the
        // pointer on each way out from here on keeps the game from holding a destroyed object.
        game.setScreens(nullptr);
        return 1;
    }
    const std::vector<Situation> situations = {
        {"Turn1FullQueue", TurnOneFullQueue, nullptr},
        {"Wartime", Wartime, nullptr},
        {"BillInHand", BillInHand, nullptr},
        {"BillInHandOpen", BillInHand, OpenThePaper},
        {"LetterInHandExpired", LetterInHand, RunOut},
        // Last: its flight and its saving indicator outlast the picture.
        {"LabelsAndFlight", ClosedCapitol, LabelsAndFlight}};
    int failures = 0;
    for (const Situation& situation : situations) {
        // Starts each picture from a fresh session, so that war, queue or approval do not carry
        // over from the one before.
        game.session().Reset();
        auto* map = views.GetView<GameplayView>();
        auto* hud = views.GetView<HudView>();
        map->Show();
        // Gives the map one frame on screen before the avatar is placed on it.
        engine.Tick(STEP);
        game.screens().PlaceAvatarAtWhiteHouse();
        situation.setUp(game);
        hud->Show();
        hud->ApplyOptions({});
        // Long enough for the cards and the clock to settle into their places.
        for (int i = 0; i < 90; ++i) {
            // Only the engine is ticked in these loops; Game::tick is left out, unlike in
            // TermGallery, which ticks both.
            engine.Tick(STEP);
        }
        // An entry with nullptr makes an empty function, which tests false, so its picture is
        // taken right after the settling frames.
        if (situation.lastMoment) {
            situation.lastMoment(game);
            for (int i = 0; i < 40; ++i) {
                engine.Tick(STEP);
            }
        }
        const std::string file =
            (std::filesystem::path(folder) / (std::string("Situation_") + situation.name + ".png")).string();
        // A picture that cannot be saved is counted and the loop goes on to the next situation.
        if (Gallery::Save(engine, codec, file)) {
            Platform::Log::Info("Gallery: " + file);
        } else {
            ++failures;
        }
        hud->Hide();
        map->Hide();
        // Stops the clock that StartClock set going, so the next situation begins with it at rest.
        game.turnTimer().Stop();
        engine.Tick(STEP);
    }
    views.UnloadViews(names);
    engine.Tick(STEP);
    // Runs after this gallery's views are unloaded but before the manager node is destroyed,
    // because it loads its own views through the same manager.
    failures += TermGallery::Render(engine, codec, folder, game, views);
    managerNode.Destroy();
    engine.Tick(STEP);
    game.setScreens(nullptr);
    return failures;
}
