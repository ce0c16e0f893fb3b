/*
 * Turns a session into a printed record of the term in three steps. From copies the session's
 * figures into a plain Content, Texts formats that into one string per field, and SetContent puts
 * the strings and the fitting avatar on the bound nodes. The first two steps need no scene, so
 * they can run without a control; SetContent needs Awake to have run. Names and text nodes are
 * matched by index throughout, with the Field enum as the shared order.
 */
#include "views/end/CertificateControl.h"

#include "content/ContentManager.h"
#include "content/IssueContent.h"
#include "core/GameSession.h"
#include "core/Settings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "util/Util.h"
#include "views/map/AvatarControl.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

CertificateControl::Content CertificateControl::Content::From(const GameSession& session,
                                                              const Settings& settings,
                                                              Platform::LocalDateTime now) {
    Content content;
    content.gender = session.gender();
    content.difficulty = session.difficulty();
    content.avatar = session.avatar();
    // A play time that cannot be parsed counts as zero and prints as "0 Minutes".
    content.playtime = Platform::TimeSpan::Parse(session.playtime()).value_or(Platform::TimeSpan{});
    content.impactPoints = session.impactPoints();
    content.date = now;
    content.issue = session.issue();
    content.acheivedAgenda =
        session.agendaSupport() == static_cast<float>(settings.generalSettings.maxAgendaSupport);
    content.billsSignedCorrectly = session.billsSignedCorrectly();
    content.billsSignedIncorrectly = session.billsSignedIncorrectly();
    content.linesVetoed = session.badPoliciesVetoed();
    content.lawsDelegatedCorrectly = session.lawsDelegatedCorrectly();
    content.lawsDelegatedIncorrectly = session.lawsDelegatedIncorrectly();
    content.diplomaticMissionsCorrect = session.correctDiplomacies();
    content.diplomaticMissionsIncorrect = session.incorrectDiplomacies();
    content.militaryActionsCorrect = session.correctMilitaryActions();
    content.militaryActionsIncorrect = session.incorrectMilitaryActions();
    // A negative end turn stands for a war that has not ended; turn 0 already counts as resolved.
    content.warResolved = session.warEndTurn() >= 0;
    return content;
}

std::string CertificateControl::PlaytimeText(Platform::TimeSpan playtime) {
    // Integer division drops fractions of a second. For 3900 seconds, hours are 1 and minutes are
    // 65 % 60 = 5, giving "1H 5M".
    const auto seconds = static_cast<long long>(playtime.ticks() / Platform::TimeSpan::TICKS_PER_SECOND);
    const long long hours = seconds / 3600;
    const long long minutes = seconds / 60 % 60;
    // Total minutes "exceed 59" as soon as a second passes the 59th minute.
    if (playtime.ticks() > 59LL * 60 * Platform::TimeSpan::TICKS_PER_SECOND) {
        return std::to_string(hours) + "H " + std::to_string(minutes) + "M";
    }
    return std::to_string(minutes) + " Minutes";
}

std::string CertificateControl::DateText(const Platform::LocalDateTime& date) {
    // Maps the 24-hour clock to 12 hours: 0 becomes 12 with AM, 12 stays 12 with PM, and 14
    // becomes 2 with PM.
    const int hour = date.hour % 12 == 0 ? 12 : date.hour % 12;
    char text[48];
    // The widths are minimums, so a four-digit year prints in full and a year below 100 is padded
    // to three digits.
    std::snprintf(text, sizeof text, "%02d/%02d/%03d %02d:%02d%s", date.month, date.day, date.year, hour,
                  date.minute, date.hour < 12 ? "AM" : "PM");
    return text;
}

std::array<std::string, CertificateControl::FieldCount> CertificateControl::Texts(const Content& content) {
    std::array<std::string, FieldCount> texts;
    texts[Playtime] = PlaytimeText(content.playtime);
    texts[ImpactPoints] = std::to_string(content.impactPoints);
    texts[Date] = DateText(content.date);
    texts[Difficulty] = std::string(Utils::Util::EnumName(content.difficulty));
    // Without a content manager, or without content for this issue, the enum's own name is printed
    // instead.
    const IssueContent* issue =
        ContentManager::instance != nullptr ? ContentManager::instance->GetIssue(content.issue) : nullptr;
    std::string issueName =
        issue != nullptr ? issue->name() : std::string(Utils::Util::EnumName(content.issue));
    // The parameter is unsigned char because std::toupper is undefined for negative values other
    // than EOF, which a plain char can hold. It works byte by byte, so a multi-byte character is
    // not treated as one letter.
    std::transform(issueName.begin(), issueName.end(), issueName.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    texts[Issue] = issueName;
    texts[AgendaOutcome] = content.acheivedAgenda ? "ACHIEVED" : "NOT ACHIEVED";
    texts[BillsSignedCorrectly] = std::to_string(content.billsSignedCorrectly);
    texts[BillsSignedIncorrectly] = std::to_string(content.billsSignedIncorrectly);
    texts[LinesVetoed] = std::to_string(content.linesVetoed);
    texts[LawsDelegatedCorrectly] = std::to_string(content.lawsDelegatedCorrectly);
    texts[LawsDelegatedIncorrectly] = std::to_string(content.lawsDelegatedIncorrectly);
    texts[DiplomaticMissionsCorrect] = std::to_string(content.diplomaticMissionsCorrect);
    texts[DiplomaticMissionsIncorrect] = std::to_string(content.diplomaticMissionsIncorrect);
    texts[MilitaryActionsCorrect] = std::to_string(content.militaryActionsCorrect);
    texts[MilitaryActionsIncorrect] = std::to_string(content.militaryActionsIncorrect);
    texts[WarOutcome] = content.warResolved ? "Resolved" : "Ongoing";
    return texts;
}

void CertificateControl::Awake() {
    _avatarFemale = Bind<AvatarControl>("Avatar/Female");
    _avatarMale = Bind<AvatarControl>("Avatar/Male");
    // Slot i gets the node named by FIELD_NODES[i], which keeps the text pointers in Field order.
    for (std::size_t i = 0; i < _texts.size(); ++i) {
        _texts[i] = Bind<Platform::Text>(std::string("Values/") + FIELD_NODES[i]);
    }
}

void CertificateControl::SetContent(const Content& content) {
    const bool female = content.gender == GenderType::Female;
    _avatarFemale->node().SetActive(female);
    _avatarMale->node().SetActive(!female);
    // The choice follows the gender, and just the visible figure is dressed and posed; the hidden
    // one keeps its earlier state.
    AvatarControl& avatar = female ? *_avatarFemale : *_avatarMale;
    avatar.SetAvatar(content.avatar);
    avatar.SetMovement(AvatarControl::Movement::IdleActive);
    avatar.SetFacing(AvatarControl::Facing::FrontRight);
    const auto texts = Texts(content);
    for (std::size_t i = 0; i < _texts.size(); ++i) {
        _texts[i]->setText(texts[i]);
    }
}
