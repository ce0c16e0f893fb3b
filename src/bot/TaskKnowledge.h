#pragma once

#include "content/MilitaryTaskContent.h"

#include <optional>
#include <string>
#include <vector>

// What a well-informed student knows about the paper in front of the President: which lines of a
// bill are bad, which office a letter needs, which force answers a request, where a paper in hand
// goes. It looks up the shipped content for what the shown views hold and changes nothing.
class TaskKnowledge {
public:
    using ArmedForce = MilitaryTaskContent::ArmedForce;

    // Whether a speech line, as shown, is right for the agenda issue; none when the content has no such
    // line.
    std::optional<bool> IsRightSpeechLine(const std::string& issue, const std::string& line) const;
    // Whether the line in that row (from 0) of the bill on the Oval Office desk is a bad one.
    std::optional<bool> IsBadBillLine(int row) const;
    // The letter on the desk fails unless the President goes in person.
    std::optional<bool> LetterNeedsPresident() const;
    // The forces that answer the request in hand; NoIntervention alone when staying out is right.
    std::vector<ArmedForce> RightForces() const;
    // The building on the map, by name, where the paper in hand is handled; empty when the hand is
    // empty or its paper still waits for a signature or a stamp.
    std::string Destination() const;
    // The id of the paper in hand; empty when the hand is empty.
    std::string InHand() const;
    // The paper in hand is a signed bill, which any department accepts.
    bool HoldsBill() const;
    // The count on the map's mailbox badge.
    int MailWaiting() const;
};
