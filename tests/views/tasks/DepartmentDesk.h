#pragma once

#include "ScreenWorld.h"

#include "content/BillTaskContent.h"
#include "content/DiplomacyTaskContent.h"
#include "content/MilitaryTaskContent.h"
#include "core/DiplomacyTaskState.h"

#include <functional>
#include <string>
#include <vector>

class DelegationView;
class DiplomacyCutsceneView;

// The shipped department screen and trip cutscene over a timed turn, with helpers that put a task of
// the shipped content in the President's hand and play the screen by its named nodes.
class DepartmentDesk {
public:
    static constexpr const char* VIEW = "MidCanvas/DelegationView";

    DepartmentDesk();
    // The screens as the app loads them, in its order; the default is the department and the trip.
    explicit DepartmentDesk(std::vector<std::string> views);

    DelegationView& view() const { return *_view; }
    DiplomacyCutsceneView& cutscene() const { return *_cutscene; }
    GameSession& session() { return world.session(); }
    std::string Node(const std::string& path) const { return std::string(VIEW) + "/" + path; }
    std::string Say(const std::string& key) const { return world.game.GetString(key); }

    const BillTaskContent& Bill(DepartmentType department) const;
    const MilitaryTaskContent& Military(const std::function<bool(const MilitaryTaskContent&)>& matches) const;
    const DiplomacyTaskContent& Letter(const std::function<bool(const DiplomacyTaskContent&)>& matches) const;
    // Puts the task in hand; a letter gets the delegate its stamp chose.
    void Hold(const std::string& id,
              DiplomacyTaskState::SelectedDelegate delegate = DiplomacyTaskState::SelectedDelegate::None);
    bool Enter(DepartmentType department);
    // Clicks a node of the screen when it is live, and lets the frame pass.
    bool Press(const std::string& path);
    bool WaitFor(const std::string& path, float seconds = 5);
    bool WaitUntilIdle(float seconds = 5);

    ScreenWorld world;

private:
    DelegationView* _view = nullptr;
    DiplomacyCutsceneView* _cutscene = nullptr;
};
