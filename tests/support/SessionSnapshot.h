/*
 * Turns a session into text with one name=value line per value, so that two sessions can be
 * compared as strings and a difference leads straight to the name of the value. Small lambdas
 * format the values; single properties come first, then tasks with their details, then events,
 * then the plain id lists. Entries keep the order the session gives them, so the same items in
 * another order make a different snapshot.
 */
#pragma once

#include "core/GameSession.h"

#include <cstdio>
#include <string>

// Every value a session gives through its typed properties, states and lists, one per line: two
// sessions that read alike have equal snapshots. Reading is lenient and may add keys, as it does in
// the game.
inline std::string SessionSnapshot(const GameSession& s) {
    std::string out;
    const auto line = [&out](const std::string& name, const std::string& value) {
        out += name + "=" + value + "\n";
    };
    // Nine significant digits are enough to tell any two different floats apart, so a small drift
    // is not rounded away: 0.1f is written as 0.100000001. The longest such text fits well within
    // 32 characters.
    const auto number = [](float value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
        return std::string(text);
    };
    // One lambda for whole numbers, flags and enums: the cast is needed because std::to_string
    // does not take scoped enums. True becomes 1 and an enum its underlying number. A fraction
    // would be cut off here, so floats go through number instead.
    const auto integer = [](auto value) { return std::to_string(static_cast<long long>(value)); };
    line("uid", integer(s.uid()));
    line("playtime", s.playtime());
    line("timeStamp", s.timeStamp());
    line("warState", integer(s.warState()));
    line("difficulty", integer(s.difficulty()));
    line("approvalRating", number(s.approvalRating()));
    line("hasSeenBillTutorial", integer(s.hasSeenBillTutorial()));
    line("hasSeenQueueTutorial", integer(s.hasSeenQueueTutorial()));
    line("impactPoints", integer(s.impactPoints()));
    line("agendaSupport", number(s.agendaSupport()));
    line("endWarProgress", integer(s.endWarProgress()));
    line("currentCongressInviteId", integer(s.currentCongressInviteId()));
    line("muted", integer(s.muted()));
    line("warTurn", integer(s.warTurn()));
    line("currentTurn", integer(s.currentTurn()));
    line("warEndTurn", integer(s.warEndTurn()));
    line("turnTime", number(s.turnTime()));
    line("waypointID", integer(s.waypointID()));
    line("issue", integer(s.issue()));
    line("warNationId", s.warNationId());
    line("gender", integer(s.gender()));
    line("avatar", integer(s.avatar()));
    // The marker keeps a session without a current task apart from one whose task id is an empty
    // string.
    line("currentTaskId", s.currentTaskId().value_or("(none)"));
    line("houseSpeakerAvatar", integer(s.houseSpeakerAvatar()));
    line("vpAvatar", integer(s.vpAvatar()));
    line("billsSignedCorrectly", integer(s.billsSignedCorrectly()));
    line("billsSignedIncorrectly", integer(s.billsSignedIncorrectly()));
    line("badPoliciesVetoed", integer(s.badPoliciesVetoed()));
    line("lawsDelegatedCorrectly", integer(s.lawsDelegatedCorrectly()));
    line("lawsDelegatedIncorrectly", integer(s.lawsDelegatedIncorrectly()));
    line("diplomaciesAsPresident", integer(s.diplomaciesAsPresident()));
    line("correctMilitaryActions", integer(s.correctMilitaryActions()));
    line("incorrectMilitaryActions", integer(s.incorrectMilitaryActions()));
    line("correctDiplomacies", integer(s.correctDiplomacies()));
    line("incorrectDiplomacies", integer(s.incorrectDiplomacies()));
    // Writes the part that bills, letters and requests share: id, type and state on one line.
    // Values that belong to one kind follow on lines of their own.
    const auto task = [&](const std::string& name, const BaseTaskState& state) {
        line(name, state.id() + " " + integer(state.type()) + " " + integer(state.state()));
    };
    for (const auto& bill : s.billTasks()) {
        task("bill", *bill);
        line("bill.revised", integer(bill->isRevised()) + " " + integer(bill->allPoliciesVetoed()));
        // Policy lines do not name their bill; they belong to the nearest bill line above. This
        // order has to stay, or a policy that moved between bills could go unnoticed.
        for (const auto& policy : bill->policies()) {
            line("bill.policy", policy->id() + " " + integer(policy->isVetoed()));
        }
    }
    for (const auto& letter : s.diplomacyTasks()) {
        task("diplomacy", *letter);
        line("diplomacy.delegate", integer(letter->selectedDelegate()));
    }
    for (const auto& request : s.militaryTasks()) {
        task("military", *request);
    }
    // Speeches and tutorials have a completed flag in place of a task state, so they do not go
    // through task.
    for (const auto& speech : s.speeches()) {
        line("speech", speech->id() + " " + integer(speech->isCompleted()) + " " + integer(speech->issue()));
    }
    for (const auto& tutorial : s.tutorials()) {
        line("tutorial", tutorial->id() + " " + integer(tutorial->isCompleted()));
    }
    for (const auto& event : s.gameEvents()) {
        // The event's time goes through number and not integer, so that two events less than a
        // second apart still differ.
        line("event", integer(event->id()) + " " + event->contentId() + " " + integer(event->taskType()) +
                          " " + integer(event->type()) + " " + integer(event->hasFired()) + " " +
                          integer(event->isComplete()) + " " + number(event->time()) + " " +
                          integer(event->otherId()));
    }
    // Repeats the name for each id, so order and duplicates show: ids a and b in nextBills give
    // nextBills=a and then nextBills=b. An empty list writes no line at all.
    const auto list = [&](const std::string& name, const GameSession::IdList& ids) {
        for (const auto& id : ids) {
            line(name, id);
        }
    };
    list("mailboxToAdd", s.mailboxToAdd());
    list("mailboxQueue", s.mailboxQueue());
    list("playerTasks", s.playerTasks());
    list("nextBills", s.nextBills());
    return out;
}
