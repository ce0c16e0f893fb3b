/*
 * Builds one military request from its texts, accepted forces and first turn.
 */
#include "content/MilitaryTaskContent.h"

// The list of forces keeps the caller's order, and is not checked for being empty.
MilitaryTaskContent::MilitaryTaskContent(std::string id, std::string description,
                                         std::vector<ArmedForce> armedForces, std::int32_t warTurn,
                                         NewspaperContent successPaper, NewspaperContent failPaper)
    : BaseTaskContent(std::move(id), TaskType::Military), _description(std::move(description)),
      _armedForces(std::move(armedForces)), _warTurn(warTurn), _successPaper(std::move(successPaper)),
      _failPaper(std::move(failPaper)) {}
