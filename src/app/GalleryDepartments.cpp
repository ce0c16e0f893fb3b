/*
 * Plays short scripted scenes of the department and trip screens and saves a picture of each.
 * Render builds a Game of its own with settings, screens and a view manager, loads the two views
 * and runs the entries of Moments against them. A typical entry puts a task in the session, shows
 * the department and presses buttons; Gallery::Save then writes what is on screen. The session is
 * reset before each entry and the views are hidden after it, because all entries share one game.
 * ContentManager::instance must exist before Render is called.
 */
#include "GalleryDepartments.h"

#include "Gallery.h"

#include "app/AppScreens.h"
#include "audio/SoundManager.h"
#include "content/BillTaskContent.h"
#include "content/ContentManager.h"
#include "content/DiplomacyTaskContent.h"
#include "content/MilitaryTaskContent.h"
#include "core/DiplomacyTaskState.h"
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
#include "platform/view/ViewNames.h"
#include "views/tasks/DelegationView.h"
#include "views/tasks/DiplomacyCutsceneView.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr float STEP = 1.0f / 60.0f;
using Delegate = DiplomacyTaskState::SelectedDelegate;

// One picture: the name goes into the file name after 'Department_', and play must leave the
// screen as it should be saved, since the picture is taken as soon as it returns.
struct Moment {
    const char* name;
    // Puts the screen into the moment to draw, ticking the engine as play would.
    std::function<void(Platform::Engine&, Game&, DelegationView&)> play;
};

// Every frame is drawn, so waiting goes in coarse steps: the pictures only need where things end up.
void Run(Platform::Engine& engine, float seconds) {
    constexpr float WAIT_STEP = 0.25f;
    // Time is rounded up to whole steps: 0.6 s ticks at t = 0, 0.25 and 0.5, so 0.75 s pass, and
    // 0.1 s still gives one tick of 0.25 s.
    for (float t = 0; t < seconds; t += WAIT_STEP) {
        engine.Tick(WAIT_STEP);
    }
}

Platform::Node* Find(Platform::Engine& engine, const std::string& path) {
    return engine.scene().Find(std::string(Platform::Canvas::MID) + "/" + path);
}

// Presses a button of the screens as a click would.
void Press(Platform::Engine& engine, const std::string& path) {
    Platform::Node* node = Find(engine, path);
    auto* button = node != nullptr ? node->GetComponent<Platform::Button>() : nullptr;
    if (button == nullptr) {
        Platform::Log::Error("Gallery: no button " + path);
        return;
    }
    // The event is raised on the button itself, so the scripts need no screen coordinates. The
    // tick gives the screen a frame before the next press.
    button->onClick.Raise();
    engine.Tick(STEP);
}

// Picks a task by its properties, so the scenes name no fixed ids. The first match in GetTasks
// order wins; with no match the id is empty, and Hold passes it on as it is.
std::string FirstTask(TaskType type, const std::function<bool(const BaseTaskContent&)>& matches) {
    for (const BaseTaskContent* task : ContentManager::instance->GetTasks(type)) {
        if (matches(*task)) {
            return task->id();
        }
    }
    return {};
}

// The static_cast rests on GetTasks(Bill) returning only bill content, so the type asked for and
// the type cast to must change together. Letter and Request follow the same rule.
std::string Law(DepartmentType department) {
    return FirstTask(TaskType::Bill, [department](const BaseTaskContent& task) {
        return static_cast<const BillTaskContent&>(task).department() == department;
    });
}

std::string Letter(WarState war) {
    return FirstTask(TaskType::Diplomacy, [war](const BaseTaskContent& task) {
        const auto& letter = static_cast<const DiplomacyTaskContent&>(task);
        return letter.warState() == war && !letter.endWar();
    });
}

// True asks for a request whose forces include NoIntervention, false for one without it.
// DefenseStayedOut passes true, so its press of DontGetInvolved is an answer the request lists.
std::string Request(bool stayingOutRight) {
    return FirstTask(TaskType::Military, [stayingOutRight](const BaseTaskContent& task) {
        const auto& forces = static_cast<const MilitaryTaskContent&>(task).armedForces();
        const bool stayOut = std::find(forces.begin(), forces.end(),
                                       MilitaryTaskContent::ArmedForce::NoIntervention) != forces.end();
        return stayOut == stayingOutRight;
    });
}

void Hold(Game& game, const std::string& id, Delegate delegate = Delegate::None) {
    // A started game always has its enemy chosen, and requests name it even in peacetime.
    if (const auto nations = ContentManager::instance->GetWarNationIds();
        game.session().warNationId().empty() && !nations.empty()) {
        game.session().setWarNationId(nations.front());
    }
    // The cast gives null for a task of another kind, so the delegate matters for diplomacy
    // letters alone. It is set before the task becomes the current one.
    if (auto* letter = dynamic_cast<DiplomacyTaskState*>(game.session().GetTask(id))) {
        letter->setSelectedDelegate(delegate);
    }
    game.session().SetCurrentTask(id);
}

void Greeting(Platform::Engine& engine, DelegationView& view, DepartmentType department) {
    view.Show(department);
    Run(engine, 0.6f);
}

// lawOf says whose law is held, department whose screen it is handed to. Equal values play the
// right choice, as in TreasuryRightDepartment; Health with Education plays the wrong one.
void Delegated(Platform::Engine& engine, Game& game, DelegationView& view, DepartmentType lawOf,
               DepartmentType department) {
    Hold(game, Law(lawOf));
    Greeting(engine, view, department);
    Press(engine, "DelegationView/Actions/Delegate");
    Run(engine, 3);
}

void ForceChoice(Platform::Engine& engine, Game& game, DelegationView& view) {
    Hold(game, Request(false));
    Greeting(engine, view, DepartmentType::Defense);
    Press(engine, "DelegationView/Actions/DeployTroops");
    Run(engine, 1.2f);
    if (Platform::Node* navy = Find(engine, "DelegationView/Military/Paper/Forces/Navy")) {
        navy->GetComponent<Platform::Toggle>()->setIsOn(true);
    }
    Run(engine, 0.5f);
}

void Trip(Platform::Engine& engine, Game& game, DelegationView& view, float seconds, bool secret) {
    Hold(game, Letter(WarState::Peace), Delegate::President);
    game.turnTimer().Reset(600, false);
    game.turnTimer().setTime(240);
    Greeting(engine, view, DepartmentType::Airport);
    if (secret) {
        // These presses come before Delegate, which sets the trip off. They and the shorter wait
        // are all that sets TripSecretFlight apart from TripFlyingOut.
        for (const char* button : {"Secret1", "Secret2", "Secret3"}) {
            Press(engine, std::string("DelegationView/Portraits/Airport/") + button);
        }
    }
    Press(engine, "DelegationView/Actions/Delegate");
    Run(engine, seconds);
}

const std::vector<Moment>& Moments() {
    // Built once, on first use. Names must differ, or a later picture would overwrite an earlier
    // one.
    static const std::vector<Moment> moments = {
        {"HealthLawInHand",
         [](Platform::Engine& e, Game& g, DelegationView& v) {
             Hold(g, Law(DepartmentType::Health));
             Greeting(e, v, DepartmentType::Health);
         }},
        {"TreasuryRightDepartment",
         [](Platform::Engine& e, Game& g, DelegationView& v) {
             Delegated(e, g, v, DepartmentType::Treasury, DepartmentType::Treasury);
         }},
        {"EducationWrongDepartment",
         [](Platform::Engine& e, Game& g, DelegationView& v) {
             Delegated(e, g, v, DepartmentType::Health, DepartmentType::Education);
         }},
        {"EnergyLawInHand",
         [](Platform::Engine& e, Game& g, DelegationView& v) {
             Hold(g, Law(DepartmentType::Energy));
             Greeting(e, v, DepartmentType::Energy);
         }},
        {"SecurityNothingInHand",
         [](Platform::Engine& e, Game&, DelegationView& v) { Greeting(e, v, DepartmentType::Security); }},
        {"StateNewspaper",
         [](Platform::Engine& e, Game& g, DelegationView& v) {
             Hold(g, Letter(WarState::Peace), Delegate::SecretaryOfState);
             Greeting(e, v, DepartmentType::State);
             Press(e, "DelegationView/Actions/Delegate");
             Run(e, 2.5f);
         }},
        {"DefenseRequestInHand",
         [](Platform::Engine& e, Game& g, DelegationView& v) {
             Hold(g, Request(false));
             Greeting(e, v, DepartmentType::Defense);
         }},
        {"DefenseForceChoice", ForceChoice},
        {"DefenseStayedOut",
         [](Platform::Engine& e, Game& g, DelegationView& v) {
             Hold(g, Request(true));
             Greeting(e, v, DepartmentType::Defense);
             Press(e, "DelegationView/Actions/DontGetInvolved");
             Run(e, 2.5f);
         }},
        {"AirportLetterInHand",
         [](Platform::Engine& e, Game& g, DelegationView& v) {
             Hold(g, Letter(WarState::Peace), Delegate::President);
             Greeting(e, v, DepartmentType::Airport);
         }},
        {"TripFlyingOut",
         [](Platform::Engine& e, Game& g, DelegationView& v) { Trip(e, g, v, 2.5f, false); }},
        {"TripNewspaper",
         [](Platform::Engine& e, Game& g, DelegationView& v) { Trip(e, g, v, 9.5f, false); }},
        {"TripClock",
         [](Platform::Engine& e, Game& g, DelegationView& v) {
             // Plays the TripNewspaper scene again, 38 ticks of 0.25 s, because the Continue
             // button pressed next belongs to that newspaper.
             Trip(e, g, v, 9.5f, false);
             Press(e, "DiplomacyCutsceneView/Flight/Newspaper/Continue");
             Run(e, 6.8f);
         }},
        {"TripSecretFlight",
         [](Platform::Engine& e, Game& g, DelegationView& v) { Trip(e, g, v, 1.4f, true); }},
    };
    return moments;
}

// Loading reports its end through a callback, so the engine is ticked until it fires, at most 200
// times or about 3.3 s of engine time. False means the views must not be used.
bool LoadViews(Platform::Engine& engine, Platform::ViewManager& views) {
    bool done = false;
    views.LoadViews([&done] { done = true; }, Platform::Canvas::MID,
                    Platform::ViewNames<DelegationView, DiplomacyCutsceneView>());
    for (int i = 0; i < 200 && !done; ++i) {
        engine.Tick(STEP);
    }
    return done;
}

} // namespace

int GalleryDepartments::Render(Platform::Engine& engine, Platform::ImageCodec& codec,
                               const std::string& folder) {
    std::string error;
    const auto loaded = SettingsLoader::Load(engine.resources().root(), error);
    // FirstTask and Hold use ContentManager::instance without a check of their own, so a missing
    // one has to stop the run here. The whole set then counts as one failure.
    if (!loaded || ContentManager::instance == nullptr) {
        Platform::Log::Error("Gallery: no departments without settings and content: " + error);
        return 1;
    }
    Lanthorn::Audio::SoundManager::configuration.directory = "Sounds/";
    Game game;
    SettingsManager settings(loaded->normalSettings(), loaded->hardSettings(), {});
    AppScreens screens;
    game.setScreens(&screens);
    Platform::Node& managerNode = engine.scene().root().AddChild("GalleryDepartments");
    auto& views = managerNode.AddComponent<Platform::ViewManager>();
    int failures = 0;
    if (!LoadViews(engine, views)) {
        ++failures;
    } else {
        for (const Moment& moment : Moments()) {
            // SecurityNothingInHand holds no task of its own, so it counts on this reset to drop
            // the one left by the moment before.
            game.session().Reset();
            auto* view = views.GetView<DelegationView>();
            auto* cutscene = views.GetView<DiplomacyCutsceneView>();
            moment.play(engine, game, *view);
            const std::string file =
                (std::filesystem::path(folder) / (std::string("Department_") + moment.name + ".png"))
                    .string();
            if (Gallery::Save(engine, codec, file)) {
                Platform::Log::Info("Gallery: " + file);
            } else {
                ++failures;
            }
            cutscene->Hide();
            view->Hide();
            Run(engine, 0.1f);
            game.EnableGraphicsInViews();
        }
        views.UnloadViews(Platform::ViewNames<DelegationView, DiplomacyCutsceneView>());
    }
    // The ticks around Destroy let the engine run a frame after the unloading and another after
    // the removal, while the game and its screens still exist.
    engine.Tick(STEP);
    managerNode.Destroy();
    engine.Tick(STEP);
    // Locals are destroyed in reverse order, so screens goes before game; clearing the pointer
    // keeps the game from holding a dead object.
    game.setScreens(nullptr);
    return failures;
}
