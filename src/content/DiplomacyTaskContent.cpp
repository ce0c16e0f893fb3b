/*
 * Builds one diplomacy request from texts, flags and two newspaper pages that the caller gives up
 * by value.
 */
#include "content/DiplomacyTaskContent.h"

#include <utility>

// The base gets the fixed tag TaskType::Diplomacy, equal to TYPE, so a caller cannot build this
// class under another task type. The initializers follow the order in which the fields are
// declared, which is the order they run in.
DiplomacyTaskContent::DiplomacyTaskContent(std::string id, std::string senderName, std::string senderLocation,
                                           std::string description, std::string dignitaryName,
                                           std::string dignitaryLocation, WarState warState, bool endWar,
                                           bool presidentOnly, NewspaperContent successPaper,
                                           NewspaperContent failPaper)
    : BaseTaskContent(std::move(id), TaskType::Diplomacy), _senderName(std::move(senderName)),
      _senderLocation(std::move(senderLocation)), _description(std::move(description)),
      _dignitaryName(std::move(dignitaryName)), _dignitaryLocation(std::move(dignitaryLocation)),
      _warState(warState), _endWar(endWar), _presidentOnly(presidentOnly),
      _successPaper(std::move(successPaper)), _failPaper(std::move(failPaper)) {}
