/*
 * Turns a session's approval, agenda support and war end turn into impact points and farewell
 * texts, with weights and bonuses from the settings. The address key is put together in a fixed
 * order, war part before agenda part, as in "Addresses_FarewellWarGoodAgendaBad".
 */
#include "core/FinalScore.h"

#include "core/GameSession.h"
#include "core/Settings.h"
#include "platform/service/Log.h"

#include <cmath>

FinalScore FinalScore::Compute(const GameSession& session, const Settings& settings) {
    const Settings::ImpactPoints& points = settings.impactPointSettings;
    const bool agendaAtMax =
        session.agendaSupport() >= static_cast<float>(settings.generalSettings.maxAgendaSupport);
    FinalScore score;
    // Approval is rounded up before the multiplication, agenda is rounded down after it: at 5
    // points each, a value of 2.5 gives 15 for approval and 12 for agenda.
    score.approval = points.approval * static_cast<int>(std::ceil(session.approvalRating()));
    score.agenda = static_cast<int>(std::floor(session.agendaSupport() * static_cast<float>(points.agenda)));
    score.agendaBonus = agendaAtMax ? points.agendaBonus : 0;
    score.addressKey = "Addresses_Farewell";
    switch (session.warEndTurn()) {
    // GameSession::Reset stores -1, so this is a war that has not ended; warBonus stays 0.
    case -1:
        score.addressKey += "WarBad";
        score.warLabel = "WAR NOT RESOLVED";
        break;
    case 3:
        score.warBonus = points.warBonusYear3;
        score.addressKey += "WarGood";
        score.warLabel = "WAR RESOLVED QUICKLY";
        break;
    case 4:
        score.warBonus = points.warBonusYear4;
        score.addressKey += "WarOk";
        score.warLabel = "WAR RESOLVED SLOWLY";
        break;
    default:
        Platform::Log::Error("Unsupported war end turn!");
        break;
    }
    score.addressKey += agendaAtMax ? "AgendaGood" : "AgendaBad";
    score.agendaLabel = agendaAtMax ? "AGENDA SUPPORTED" : "AGENDA NOT SUPPORTED";
    return score;
}
