#include "ShippedAssets.h"

#include "content/BillTaskContent.h"
#include "content/DiplomacyTaskContent.h"
#include "content/MilitaryTaskContent.h"
#include "util/Util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>

namespace {

using EventType = Settings::ScheduledEvent::Type;

int CountEvents(const Settings::Turn& turn, std::initializer_list<EventType> types) {
    return static_cast<int>(std::count_if(turn.events.begin(), turn.events.end(), [&](const auto& event) {
        return std::find(types.begin(), types.end(), event.type) != types.end();
    }));
}

// Every count below is the most a whole game can ask for, whatever the player does: a military event
// at peace may give a bill or a letter, and an invitation that fires once agenda support is complete
// gives a bill. The war may start as early as the turn of the war event and last to the end.
class ShippedContentSupply : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_FALSE(assets.contentError) << assets.contentError->Message();
        std::string error;
        settings = ShippedAssets::SettingsSet(GetParam(), error);
        ASSERT_TRUE(settings) << error;
        for (std::size_t turn = 0; turn < settings->turns.size() && warTurn < 0; ++turn) {
            if (CountEvents(settings->turns[turn], {EventType::War}) > 0) {
                warTurn = static_cast<int>(turn);
            }
        }
        ASSERT_GE(warTurn, 0) << GetParam() << ": no turn starts the war";
    }

    int Turns() const { return static_cast<int>(settings->turns.size()); }
    const Settings::Turn& TurnAt(int turn) const { return settings->turns[static_cast<std::size_t>(turn)]; }

    const ContentManager& content() const { return assets.content; }

    const ShippedAssets& assets = ShippedAssets::Get();
    std::optional<Settings> settings;
    int warTurn = -1;
};

TEST_P(ShippedContentSupply, RandomBillsLastFourYearsWhicheverIssueThePlayerLeavesOut) {
    int asked = 0;
    for (int turn = 0; turn < Turns(); ++turn) {
        asked += CountEvents(TurnAt(turn), {EventType::Bill, EventType::Congress, EventType::Military});
    }
    const auto bills = content().GetTasks(TaskType::Bill);
    for (const auto& [issue, name] : Utils::EnumNames<IssueType>::entries) {
        const auto others =
            std::count_if(bills.begin(), bills.end(), [issue = issue](const BaseTaskContent* task) {
                return static_cast<const BillTaskContent*>(task)->issue() != issue;
            });
        EXPECT_LE(asked, others) << GetParam() << ": a game can ask for " << asked
                                 << " random bills, but with the agenda " << name << " only " << others
                                 << " bills can be drawn";
    }
}

// The war may end soon after it starts, so every letter and military event of the game may ask for a
// peace-time letter; a wartime letter still in the mailbox when the war ends is swapped for one, which
// stands in for the event that brought it.
TEST_P(ShippedContentSupply, LettersLastForPeaceAllGameAndForTheWholeWar) {
    int peaceAsked = 0;
    int warAsked = 0;
    for (int turn = 0; turn < Turns(); ++turn) {
        peaceAsked += CountEvents(TurnAt(turn), {EventType::Diplomacy, EventType::Military});
        if (turn >= warTurn) {
            warAsked += CountEvents(TurnAt(turn), {EventType::Diplomacy});
        }
    }
    int peaceLetters = 0;
    int warLetters = 0;
    for (const BaseTaskContent* task : content().GetTasks(TaskType::Diplomacy)) {
        const auto& letter = static_cast<const DiplomacyTaskContent&>(*task);
        peaceLetters += letter.warState() == WarState::Peace ? 1 : 0;
        warLetters += letter.warState() == WarState::War && !letter.endWar() ? 1 : 0;
    }
    EXPECT_LE(peaceAsked, peaceLetters) << GetParam() << ": a game can ask for " << peaceAsked
                                        << " peace-time letters, but there are " << peaceLetters;
    EXPECT_LE(warAsked, warLetters) << GetParam() << ": during the war a game can ask for " << warAsked
                                    << " wartime letters that do not end it, but there are " << warLetters;
}

TEST_P(ShippedContentSupply, MilitaryRequestsLastEveryWarYear) {
    const auto requests = content().GetTasks(TaskType::Military);
    int asked = 0;
    for (int turn = warTurn; turn < Turns(); ++turn) {
        asked += CountEvents(TurnAt(turn), {EventType::Military});
        const auto open =
            std::count_if(requests.begin(), requests.end(), [turn](const BaseTaskContent* task) {
                return static_cast<const MilitaryTaskContent*>(task)->warTurn() <= turn;
            });
        EXPECT_LE(asked, open) << GetParam() << ": by turn " << turn << " a game can ask for " << asked
                               << " military requests, but only " << open << " have warTurn " << turn
                               << " or less";
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, ShippedContentSupply, testing::Values("normal", "fast"));

} // namespace
