/*
 * Looks up localized text and fills in its [issue], [gender] and [warNation] tokens from the
 * session. Missing content or translations become empty text rather than an error.
 */
#include "content/ContentManager.h"
#include "content/IssueContent.h"
#include "content/LocalizationKey.h"
#include "content/LocalizationManager.h"
#include "flow/Game.h"
#include "util/Util.h"

namespace {

// The search resumes after the inserted value, so a value containing the token cannot loop
// forever. Replacing "x" by "xx" in "axb" at 1 resumes at 3. The token must not be empty.
void ReplaceAll(std::string& text, std::string_view token, std::string_view value) {
    for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size())) {
        text.replace(at, token.size(), value);
    }
}

std::string Localized(std::string_view key) {
    return Lanthorn::Localization::LocalizationManager::instance
               ? Lanthorn::Localization::LocalizationManager::instance->GetString(key).value_or("")
               : "";
}

} // namespace

// Tokens are handled in a fixed order, so an issue name containing [gender] would be expanded too,
// but not the other way round. Each value is looked up only if its token occurs.
std::string Game::ParseString(std::string text) const {
    const ContentManager* content = ContentManager::instance;
    if (text.find("[issue]") != std::string::npos) {
        const IssueContent* issue = content ? content->GetIssue(_session->issue()) : nullptr;
        ReplaceAll(text, "[issue]", issue ? issue->name() : "");
    }
    if (text.find("[gender]") != std::string::npos) {
        ReplaceAll(text, "[gender]",
                   Localized("Gender_" + std::string(Utils::Util::EnumName(_session->gender()))));
    }
    if (text.find("[warNation]") != std::string::npos) {
        ReplaceAll(text, "[warNation]",
                   content ? content->GetWarNationName(_session->warNationId()).value_or("") : "");
    }
    return text;
}

std::string Game::GetString(std::string_view key) const {
    return ParseString(Localized(key));
}

std::string Game::GetString(const Lanthorn::Localization::LocalizationKey& key) const {
    return GetString(std::string_view(key.value));
}
