/*
 * Turns the state of a session into the ids of the skits an intermission plays. Opening to Turn2
 * map to one fixed id each, Turn3 picks one id from the state of the war, and Turn4 gives four:
 * war, agenda, approval and an overall verdict built from the scores of the first three. The
 * limits that separate the grades come from the settings passed in.
 */
#include "core/IntermissionSkits.h"

#include "core/GameSession.h"
#include "core/Settings.h"

#include <utility>

namespace {

// A skit id and the score it gives the year-four verdict.
std::pair<std::string, int> Graded(const std::string& topic, float value, float good, float ok) {
    // Both limits are inclusive and good is tested first, so a value that meets both grades Good.
    if (value >= good) {
        return {"Intermission_4_" + topic + "Good", 3};
    }
    if (value >= ok) {
        return {"Intermission_4_" + topic + "Ok", 2};
    }
    return {"Intermission_4_" + topic + "Bad", 1};
}

std::vector<std::string> YearFour(const GameSession& session, const Settings& settings) {
    const Settings::Intermission& i = settings.intermissionSettings;
    const Settings::General& general = settings.generalSettings;
    std::pair<std::string, int> war{"Intermission_4_WarBad", 1};
    // Exact matches, not ranges: an end turn equal to neither setting keeps the Bad grade set
    // above.
    if (session.warEndTurn() == i.year4WarGood) {
        war = {"Intermission_4_WarGood", 3};
    } else if (session.warEndTurn() == i.year4WarOk) {
        war = {"Intermission_4_WarOk", 2};
    }
    // The cast makes this a floating-point division: 3 of 4 gives 0.75, where whole numbers would
    // give 0.
    const auto agenda =
        Graded("Agenda", session.agendaSupport() / static_cast<float>(general.maxAgendaSupport),
               i.year4AgendaGood, i.year4AgendaOk);
    const auto approval =
        Graded("Approval", session.approvalRating() / static_cast<float>(general.maxApprovalRating),
               i.year4ApprovalGood, i.year4ApprovalOk);
    const int sum = war.second + agenda.second + approval.second;
    // The sum runs from 3 to 9. Best needs three Good grades (9); 7 and 8 give Good, 5 and 6 Ok, 3
    // and 4 Bad.
    const char* overall = sum > 8   ? "Intermission_4_OverallBest"
                          : sum > 6 ? "Intermission_4_OverallGood"
                          : sum > 4 ? "Intermission_4_OverallOk"
                                    : "Intermission_4_OverallBad";
    return {war.first, agenda.first, approval.first, overall};
}

std::string YearThree(const GameSession& session, const Settings& settings) {
    // Peace is handled first, so progress towards the threshold is weighed only in the other war
    // states.
    if (session.warState() == WarState::Peace) {
        return "Intermission_3_WarEnds";
    }
    const float progress = static_cast<float>(session.endWarProgress()) /
                           static_cast<float>(settings.warSettings.endWarThreshold);
    return progress >= settings.intermissionSettings.year3WarGood ? "Intermission_3_WarContinuesGood"
                                                                  : "Intermission_3_WarContinuesBad";
}

} // namespace

std::vector<std::string> IntermissionSkits(IntermissionType type, const GameSession& session,
                                           const Settings& settings) {
    switch (type) {
    case IntermissionType::None:
        return {};
    case IntermissionType::Opening:
        return {"Intermission_0_Opening"};
    case IntermissionType::Welcome:
        return {"Intermission_0_Welcome"};
    case IntermissionType::Turn1:
        return {"Intermission_1_EasingIn"};
    case IntermissionType::Turn2:
        return {"Intermission_2_WarBegins"};
    case IntermissionType::Turn3:
        return {YearThree(session, settings)};
    case IntermissionType::Turn4:
        return YearFour(session, settings);
    }
    return {};
}
