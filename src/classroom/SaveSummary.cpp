/*
 * Picks two facts out of a saved JSON document, each on its own: a missing or unusable field
 * leaves only its own part unset, and a text that is no JSON object gives an empty summary.
 */
#include "classroom/SaveSummary.h"

#include "online/WebReply.h"

#include <array>
#include <cmath>

namespace Classroom {

namespace {

// The document stores an index into this list, so the order matters.
constexpr std::array<const char*, 6> ISSUES{"Deficit", "Education", "Energy", "Youth", "Health", "Security"};

std::optional<double> Number(const WebReply::Json& root, std::string_view path) {
    const auto* value = WebReply::Find(root, path);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_number()) {
        return value->get<double>();
    }
    if (value->is_string()) {
        try {
            std::size_t used = 0;
            const std::string& text = value->get_ref<const std::string&>();
            const double number = std::stod(text, &used);
            // The whole text must be a finite number: "40" gives 40, while "40%" stops after two
            // of three characters and gives nothing, as do "nan" and "inf".
            return used == text.size() && std::isfinite(number) ? std::optional(number) : std::nullopt;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

SaveSummary SaveSummary::Read(std::string_view state) {
    SaveSummary summary;
    const auto document = WebReply::Parse(state);
    if (!document || !document->is_object()) {
        return summary;
    }
    if (const auto turn = WebReply::Int(*document, "general.currentTurn")) {
        // The stored turn counts from 0, so 0 shows as 1; a negative one shows as 0.
        summary.turn = *turn < 0 ? 0 : *turn + 1;
    }
    const auto issue = WebReply::Int(*document, "general.issue");
    if (issue && *issue >= 0 && *issue < static_cast<int>(ISSUES.size())) {
        std::string agenda = ISSUES[static_cast<std::size_t>(*issue)];
        // Without a readable support, the name of the issue stands alone.
        if (const auto support = Number(*document, "general.agendaSupport")) {
            agenda += ", support " + std::to_string(static_cast<long long>(std::lround(*support)));
        }
        summary.agenda = agenda;
    }
    return summary;
}

} // namespace Classroom
