#pragma once

#include "core/Enumerations.h"

#include <string>
#include <vector>

class GameSession;
struct Settings;

// Which news skits a year-end intermission plays, decided from the session when it opens. None names
// no skits.
std::vector<std::string> IntermissionSkits(IntermissionType type, const GameSession& session,
                                           const Settings& settings);
