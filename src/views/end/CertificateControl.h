/*
 * Declares the end-of-term certificate as a plain data record, a set of formatting functions and a
 * component that displays the result. The Field enum ties them together: it numbers the formatted
 * strings, the layout node names and the bound text pointers alike. The formatting functions are
 * static and take their input as arguments, so the texts can be produced without a scene, while
 * the display part depends on nodes bound in Awake.
 */
#pragma once

#include "core/Enumerations.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"
#include "platform/service/LocalDateTime.h"
#include "platform/service/TimeSpan.h"

#include <array>
#include <string>

// Forward declarations are enough here, because these types appear just as pointers and
// references.
class AvatarControl;
class GameSession;
struct Settings;

namespace Platform {
class Text;
}

// The certificate of a finished term: the President's figure and the term in numbers. Layout:
// Avatar/Female and Avatar/Male (AvatarControl) and a Text under Values/<field> for each field of
// the content.
class CertificateControl : public Platform::Component {
    FT_COMPONENT(CertificateControl)

public:
    // A copy of the values, so the certificate does not change if the session goes on or is
    // replaced. The defaults make an empty record printable.
    struct Content {
        GenderType gender = GenderType::Female;
        GameDifficultyType difficulty = GameDifficultyType::Normal;
        AvatarType avatar = AvatarType::Avatar0;
        Platform::TimeSpan playtime;
        int impactPoints = 0;
        // Passed in by the caller of From, which keeps the clock out of this class.
        Platform::LocalDateTime date;
        IssueType issue = IssueType::Deficit;
        // True when agenda support equals the maximum from the settings, with no partial result.
        bool acheivedAgenda = false;
        int billsSignedCorrectly = 0;
        int billsSignedIncorrectly = 0;
        // Filled from the session's count of bad policies vetoed.
        int linesVetoed = 0;
        int lawsDelegatedCorrectly = 0;
        int lawsDelegatedIncorrectly = 0;
        int diplomaticMissionsCorrect = 0;
        int diplomaticMissionsIncorrect = 0;
        int militaryActionsCorrect = 0;
        int militaryActionsIncorrect = 0;
        // Also false when the session's war end turn is negative for want of a war; the
        // certificate then reads "Ongoing".
        bool warResolved = false;

        // The finished session, dated now.
        static Content From(const GameSession& session, const Settings& settings,
                            Platform::LocalDateTime now);
    };

    // Unscoped, so that an enumerator can index the arrays directly. A new field goes before
    // FieldCount and needs a name at the same place in FIELD_NODES and a line in Texts.
    enum Field : int {
        Playtime,
        ImpactPoints,
        Date,
        Difficulty,
        Issue,
        AgendaOutcome,
        BillsSignedCorrectly,
        BillsSignedIncorrectly,
        LinesVetoed,
        LawsDelegatedCorrectly,
        LawsDelegatedIncorrectly,
        DiplomaticMissionsCorrect,
        DiplomaticMissionsIncorrect,
        MilitaryActionsCorrect,
        MilitaryActionsIncorrect,
        WarOutcome,
        FieldCount
    };
    // Child names under Values, in Field order. A surplus name fails to compile, but a forgotten
    // one leaves a null pointer at the end, from which Awake cannot build a path.
    static constexpr std::array<const char*, FieldCount> FIELD_NODES = {"Playtime",
                                                                        "ImpactPoints",
                                                                        "Date",
                                                                        "Difficulty",
                                                                        "Issue",
                                                                        "AgendaOutcome",
                                                                        "BillsSignedCorrectly",
                                                                        "BillsSignedIncorrectly",
                                                                        "LinesVetoed",
                                                                        "LawsDelegatedCorrectly",
                                                                        "LawsDelegatedIncorrectly",
                                                                        "DiplomaticMissionsCorrect",
                                                                        "DiplomaticMissionsIncorrect",
                                                                        "MilitaryActionsCorrect",
                                                                        "MilitaryActionsIncorrect",
                                                                        "WarOutcome"};

    // "1H 5M" past 59 minutes, "59 Minutes" up to it.
    static std::string PlaytimeText(Platform::TimeSpan playtime);
    // MM/dd/yyy hh:mmtt, e.g. "03/05/2017 02:07PM".
    static std::string DateText(const Platform::LocalDateTime& date);
    // Every field's text, in Field order.
    static std::array<std::string, FieldCount> Texts(const Content& content);

    // Call after Awake, since it writes through the bound pointers; a later call replaces every
    // text and may swap the figure.
    void SetContent(const Content& content);
    // The field must be below FieldCount, as the index is not checked.
    const Platform::Text* text(Field field) const { return _texts[field]; }

protected:
    void Awake() override;

private:
    // After SetContent, one of the two figures is active and the other is not.
    AvatarControl* _avatarFemale = nullptr;
    AvatarControl* _avatarMale = nullptr;
    // The braces start every pointer at null, which is what text() returns until Awake has bound
    // the nodes.
    std::array<Platform::Text*, FieldCount> _texts{};
};
