/*
 * Holds the data of one diplomacy request: who sends it, whom it concerns, when it may come up and
 * what the papers print afterwards. The constructor fills everything and the class offers only
 * const getters, so a request keeps its values once built. It stores the conditions but does not
 * act on them; that is left to the code that reads them.
 */
#pragma once

#include "content/BaseTaskContent.h"
#include "content/NewspaperContent.h"
#include "core/Enumerations.h"

#include <string>

class DiplomacyTaskContent : public BaseTaskContent {
public:
    // Names the tag at class level, so code can ask for it without an object.
    static constexpr TaskType TYPE = TaskType::Diplomacy;

    // The first six arguments are all strings and the two flags are both bool, so a swapped pair
    // still compiles; check the order at each call.
    DiplomacyTaskContent(std::string id, std::string senderName, std::string senderLocation,
                         std::string description, std::string dignitaryName, std::string dignitaryLocation,
                         WarState warState, bool endWar, bool presidentOnly, NewspaperContent successPaper,
                         NewspaperContent failPaper);

    const std::string& senderName() const { return _senderName; }
    const std::string& senderLocation() const { return _senderLocation; }
    const std::string& description() const { return _description; }
    const std::string& dignitaryName() const { return _dignitaryName; }
    const std::string& dignitaryLocation() const { return _dignitaryLocation; }
    // The country's state in which the request may be drawn.
    WarState warState() const { return _warState; }
    // A peace mission: its success ends the war.
    bool endWar() const { return _endWar; }
    // Fails when delegated to the Secretary of State.
    bool presidentOnly() const { return _presidentOnly; }
    const NewspaperContent& successPaper() const { return _successPaper; }
    const NewspaperContent& failPaper() const { return _failPaper; }

private:
    std::string _senderName;
    std::string _senderLocation;
    std::string _description;
    std::string _dignitaryName;
    std::string _dignitaryLocation;
    WarState _warState;
    bool _endWar;
    bool _presidentOnly;
    NewspaperContent _successPaper;
    NewspaperContent _failPaper;
};
