#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Classroom {

// What a teacher's page shows of a saved game, read from the session document the game stores.
// The service keeps the document as it came; a document it cannot read simply has no summary.
struct SaveSummary {
    // Turns played so far.
    std::optional<int> turn;
    // The agenda issue and its support, "Education, support 40".
    std::optional<std::string> agenda;

    static SaveSummary Read(std::string_view state);
};

} // namespace Classroom
