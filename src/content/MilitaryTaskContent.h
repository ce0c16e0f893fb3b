/*
 * Holds the data of one military request, the enumeration of possible answers and the names of
 * those answers. The request is filled once by its constructor and then only read through const
 * getters. The name table at the end ties each answer to its spelling, for code that works through
 * Utils::EnumNames.
 */
#pragma once

#include "content/BaseTaskContent.h"
#include "content/NewspaperContent.h"
#include "util/EnumNames.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class MilitaryTaskContent : public BaseTaskContent {
public:
    static constexpr TaskType TYPE = TaskType::Military;

    // NoIntervention is an answer like the others, so a request can list it as correct.
    enum class ArmedForce : int {
        Army = 0,
        Marines = 1,
        Navy = 2,
        Airforce = 3,
        CoastGuard = 4,
        NoIntervention = 5
    };

    MilitaryTaskContent(std::string id, std::string description, std::vector<ArmedForce> armedForces,
                        std::int32_t warTurn, NewspaperContent successPaper, NewspaperContent failPaper);

    const std::string& description() const { return _description; }
    // The forces that answer the request correctly; the first is named as the right one after a wrong choice.
    const std::vector<ArmedForce>& armedForces() const { return _armedForces; }
    // The first turn in which the request may be drawn.
    std::int32_t warTurn() const { return _warTurn; }
    const NewspaperContent& successPaper() const { return _successPaper; }
    const NewspaperContent& failPaper() const { return _failPaper; }

private:
    std::string _description;
    std::vector<ArmedForce> _armedForces;
    std::int32_t _warTurn;
    NewspaperContent _successPaper;
    NewspaperContent _failPaper;
};

namespace Utils {

// Stands beside the enum so that code including this header sees it before EnumNames is
// instantiated for the type. A new ArmedForce value needs its own entry; the compiler does not ask
// for one.
template <>
struct EnumNames<MilitaryTaskContent::ArmedForce> {
    // ContentRecordReader puts this into its message, as in "unknown
    // MilitaryTaskContent::ArmedForce value 'Tanks'".
    static constexpr std::string_view typeName = "MilitaryTaskContent::ArmedForce";
    static constexpr std::pair<MilitaryTaskContent::ArmedForce, std::string_view> entries[] = {
        {MilitaryTaskContent::ArmedForce::Army, "Army"},
        {MilitaryTaskContent::ArmedForce::Marines, "Marines"},
        {MilitaryTaskContent::ArmedForce::Navy, "Navy"},
        {MilitaryTaskContent::ArmedForce::Airforce, "Airforce"},
        {MilitaryTaskContent::ArmedForce::CoastGuard, "CoastGuard"},
        {MilitaryTaskContent::ArmedForce::NoIntervention, "NoIntervention"},
    };
};

} // namespace Utils
