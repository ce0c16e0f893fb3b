#pragma once

#include <string>

class GameSession;
struct Settings;

// The term's impact points, item by item, and what the farewell says about it.
struct FinalScore {
    int approval = 0;
    int agenda = 0;
    int agendaBonus = 0;
    int warBonus = 0;
    // The farewell address's localization key.
    std::string addressKey;
    // Null when the label stays as the layout has it.
    const char* warLabel = nullptr;
    const char* agendaLabel = nullptr;

    int total() const { return approval + agenda + agendaBonus + warBonus; }

    // Logs "Unsupported war end turn!" for a war that ended in any turn but 3 or 4.
    static FinalScore Compute(const GameSession& session, const Settings& settings);
};
