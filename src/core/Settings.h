/*
 * Holds the tuning values as plain nested structs, grouped as SettingsReader expects them in a
 * settings file. The initial values are also the fallbacks: the reader starts from a default
 * Settings and overwrites only the fields the file gives. A new field needs a matching line in
 * SettingsReader, or a file that sets it is refused for an unknown field. The EnumNames tables at
 * the end supply the text names of the two enums declared here.
 */
#pragma once

#include "core/Enumerations.h"
#include "platform/render/Geometry.h"
#include "util/MinMaxInt.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Every tuning value of the rules and the script of every turn. One set per difficulty; read-only
// while the game runs.
struct Settings {
    struct General {
        float buildingMusicVolume = 0;
        float buildingMusicVolumeDuration = 0;
        float approvalDecay = 0;
        // This and maxApprovalRating are the divisors that turn the session's totals into
        // fractions for the year-four grades, so they must not be zero by then.
        int maxAgendaSupport = 0;
        int maxApprovalRating = 0;
        int startApprovalRating = 0;
        Utils::MinMaxInt updatedBillDelay;
        float playerSpeed = 0;
        int numCongressOptions = 0;
        int congressInviteDuration = 0;
        float flightDuration = 0;
        float lowApprovalTutorialThreshold = 0.2f;
        float zeroApprovalMessageThreshold = 0;
        float billAgendaChance = 0.3f;
        float queueMessageDistance = 0.3f;
        float soLongApprovalThreshold = 0.4f;
    };

    // These defaults are not zero, so a file that leaves out the whole group still gives 25, 5,
    // 500, 1000 and 500.
    struct ImpactPoints {
        int approval = 25;
        int agenda = 5;
        int agendaBonus = 500;
        int warBonusYear3 = 1000;
        int warBonusYear4 = 500;
    };

    struct Intermission {
        // A fraction of War::endWarThreshold: with a threshold of 200 and a value of 0.5, progress
        // of 100 or more counts as good.
        float year3WarGood = 0;
        // This and year4WarOk are compared with the turn the war ended for equality, not as
        // limits.
        int year4WarGood = 0;
        int year4WarOk = 0;
        // The agenda and approval limits are fractions of the maximum in General. Keep each Good
        // limit above its Ok limit, because Good is tested first and would otherwise hide the Ok
        // grade.
        float year4AgendaGood = 0;
        float year4AgendaOk = 0;
        float year4ApprovalGood = 0;
        float year4ApprovalOk = 0;
    };

    struct War {
        // Divides the war progress in the year-three skit, so it must be above zero when that skit
        // is chosen during a war.
        int endWarThreshold = 0;
        int militaryCompleted = 0;
        int militaryFailed = 0;
        int diplomacyCompletedPresident = 0;
        int diplomacyCompletedState = 0;
        int diplomacyFailed = 0;
    };

    struct Tasks {
        // The header band of a task paper.
        struct Task {
            // Written in a settings file as "#RRGGBB" or "#RRGGBBAA" and held as channels from 0
            // to 1.
            Platform::Color headerColor;
            std::string headerText;
        };

        int reservedMilitarySlots = 0;
        int maxQueuedTasks = 0;
        float militaryBillChance = 0.75f;
        Task bill;
        Task peace;
        Task war;
        Task military;
    };

    struct AgendaModifiers {
        int speechCorrect = 0;
        int speechWrong = 0;
    };

    // The three groups stay apart because names repeat: delegateFail occurs in Bills and
    // Diplomacy, and the Military members share their names with two in War.
    struct ApprovalModifiers {
        struct Bills {
            int delegateSuccess = 0;
            int delegateFail = 0;
            int passAgendaRelated = 0;
            int passGood = 0;
            int passBad = 0;
            int vetoGood = 0;
            int vetoBad = 0;
        };
        struct Diplomacy {
            int delegateSuccessPresident = 0;
            int delegateSuccessState = 0;
            int delegateFail = 0;
        };
        struct Military {
            int militaryCompleted = 0;
            int militaryFailed = 0;
        };

        Bills bills;
        Diplomacy diplomacy;
        Military military;
    };

    struct ScheduledEvent {
        // A settings file gives the type by its name, not by its number.
        enum class Type : int { Bill = 0, War = 1, Diplomacy = 2, Military = 3, Congress = 4, Aide = 5 };

        Type type = Type::Bill;
        // A task id (empty: a random task), or comma-separated localization keys for Aide.
        std::string contentId;
        float time = 0;
    };

    struct Turn {
        enum class CongressType : int { Inaguration = 0, AgendaSpeech = 1, Farewell = 2 };

        struct Buildings {
            bool defense = true;
            bool health = true;
            bool treasury = true;
            bool education = true;
            bool energy = true;
            bool security = true;
            bool whiteHouse = true;
            // The only building that is off unless a turn turns it on.
            bool capitol = false;
            bool state = true;
            bool airport = true;
        };

        struct HudOptions {
            bool enableClock = true;
            bool enableSidebar = true;
            bool enableHelp = true;
        };

        IntermissionType intermission = IntermissionType::None;
        // Seconds of turn time; -1 is untimed.
        int duration = -1;
        int displayYear = 1;
        bool enableApprovalDecay = true;
        Buildings buildings;
        CongressType congressType = CongressType::Inaguration;
        HudOptions hudOptions;
        bool clearMailbox = false;
        bool clearQueue = false;
        // Kept in the order of the file; the reader does not sort by time.
        std::vector<ScheduledEvent> events;
    };

    General generalSettings;
    ImpactPoints impactPointSettings;
    Intermission intermissionSettings;
    War warSettings;
    Tasks tasks;
    AgendaModifiers agendaModifiers;
    ApprovalModifiers approvalModifiers;
    std::vector<Turn> turns;
};

namespace Utils {

// SettingsReader parses names through this specialization's type and quotes typeName in its error
// messages.
template <>
struct EnumNames<Settings::ScheduledEvent::Type> {
    using Type = Settings::ScheduledEvent::Type;
    static constexpr std::string_view typeName = "Settings::ScheduledEvent::Type";
    static constexpr std::pair<Type, std::string_view> entries[] = {
        {Type::Bill, "Bill"},         {Type::War, "War"},           {Type::Diplomacy, "Diplomacy"},
        {Type::Military, "Military"}, {Type::Congress, "Congress"}, {Type::Aide, "Aide"},
    };
};

// The names repeat the enumerators letter for letter, "Inaguration" included, so a change of
// spelling has to be made in both places.
template <>
struct EnumNames<Settings::Turn::CongressType> {
    using Type = Settings::Turn::CongressType;
    static constexpr std::string_view typeName = "Settings::Turn::CongressType";
    static constexpr std::pair<Type, std::string_view> entries[] = {{Type::Inaguration, "Inaguration"},
                                                                    {Type::AgendaSpeech, "AgendaSpeech"},
                                                                    {Type::Farewell, "Farewell"}};
};

} // namespace Utils
