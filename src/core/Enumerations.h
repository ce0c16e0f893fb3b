/*
 * Defines the fixed sets of values the game shares and, for each enumeration, a Utils::EnumNames
 * specialization that pairs its values with text. The explicit numbers serve storage, the tables
 * serve code that needs a name or has to walk through the values. The two halves are kept in step
 * by hand, so a new enumerator also needs a row in its table. In each table the rows follow the
 * numeric order and the text equals the enumerator's identifier.
 */
#pragma once

#include "util/EnumNames.h"

#include <string_view>
#include <utility>

// The enumerations the whole game shares. Saves store them as their integer values, so the numbers
// are part of the save format and never change.

enum class TaskType : int { Bill = 0, Diplomacy = 1, Military = 2 };

// A slot of the HUD task queue (1-based) or a paper position of the task screens. There is no 0.
enum class TaskLocation : int {
    // A queue slot's value is its 1-based number, so a zero-based index needs 1 added: index 0 is
    // Queue1, index 9 is Queue10. A value-initialized TaskLocation holds 0 and matches no
    // enumerator.
    Queue1 = 1,
    Queue2 = 2,
    Queue3 = 3,
    Queue4 = 4,
    Queue5 = 5,
    Queue6 = 6,
    Queue7 = 7,
    Queue8 = 8,
    Queue9 = 9,
    Queue10 = 10,
    // The paper positions follow directly after the queue slots, so an eleventh slot could not
    // continue the numbering: 11 is already taken here.
    PaperPreview = 11,
    PaperFull = 12,
    PaperDelegate = 13,
    PaperAnnouncement = 14,
    PaperWhiteHouse = 15,
};

// Several names recur in DepartmentType under other numbers: Education is 1 here and 3 there,
// Energy 2 and 4, Health 4 and 1. Only Security is 5 in both, so converting between the two needs
// a mapping and not a cast.
enum class IssueType : int { Deficit = 0, Education = 1, Energy = 2, Kids = 3, Health = 4, Security = 5 };

// The first six are the departments that bills are delegated to.
enum class DepartmentType : int {
    Defense = 0,
    Health = 1,
    Treasury = 2,
    Education = 3,
    Energy = 4,
    Security = 5,
    WhiteHouse = 6,
    Capitol = 7,
    State = 8,
    Airport = 9,
};

// Avatar0..Avatar5 are female heads, Avatar6..Avatar11 male.
enum class AvatarType : int {
    Avatar0 = 0,
    Avatar1 = 1,
    Avatar2 = 2,
    Avatar3 = 3,
    Avatar4 = 4,
    Avatar5 = 5,
    Avatar6 = 6,
    Avatar7 = 7,
    Avatar8 = 8,
    Avatar9 = 9,
    Avatar10 = 10,
    Avatar11 = 11,
};

// The order is the reverse of the avatar ranges. Dividing an avatar's number by 6 gives 0 for the
// female heads, but 0 is Male here, so gender can't be derived from the avatar that way.
enum class GenderType : int { Male = 0, Female = 1 };

enum class GameDifficultyType : int { Normal = 0, Fast = 1 };

// The type decides how the other fields of an EventState are read: contentId holds a task id for
// TaskEvent and localization keys for AideEvent, and otherId names the invitation for
// CongressExpirationEvent.
enum class GameEventType : int {
    CongressExpirationEvent = 0,
    CongressInvitationEvent = 1,
    TaskEvent = 2,
    WarEvent = 3,
    AideEvent = 4,
};

// War is 0, so a document without the key reads as war.
enum class WarState : int { War = 0, Peace = 1 };

// Owned by IntermissionView, which aliases it as IntermissionView::Type. It lives here because the
// turn script names it and the rules layer sits below the views.
enum class IntermissionType : int {
    // The values are not turn numbers. Opening and Welcome come before the turns, so turn N has
    // the value N + 2, for example 5 for Turn3.
    None = 0,
    Opening = 1,
    Welcome = 2,
    Turn1 = 3,
    Turn2 = 4,
    Turn3 = 5,
    Turn4 = 6
};

// Owned by MessageManager, which aliases it as MessageManager::Tutorial. The session keeps one
// tutorial state per value, in value order, named after the value.
enum class TutorialType : int {
    // These values double as indexes: GameSession::GetTutorial uses them to pick from its tutorial
    // list, so they have to stay consecutive from 0.
    Mailbox = 0,
    Bills = 1,
    DiplomacyState = 2,
    DiplomacyPresident = 3,
    LowApproval = 4,
    ZeroApproval = 5,
    MaxAgenda = 6,
    Agenda = 7,
};

namespace Utils {

// The members of these specializations are static constexpr and therefore implicitly inline, so
// the header can be included by many sources without duplicate definitions.
template <>
struct EnumNames<TaskType> {
    static constexpr std::string_view typeName = "TaskType";
    static constexpr std::pair<TaskType, std::string_view> entries[] = {
        {TaskType::Bill, "Bill"}, {TaskType::Diplomacy, "Diplomacy"}, {TaskType::Military, "Military"}};
};

template <>
struct EnumNames<TaskLocation> {
    static constexpr std::string_view typeName = "TaskLocation";
    static constexpr std::pair<TaskLocation, std::string_view> entries[] = {
        {TaskLocation::Queue1, "Queue1"},
        {TaskLocation::Queue2, "Queue2"},
        {TaskLocation::Queue3, "Queue3"},
        {TaskLocation::Queue4, "Queue4"},
        {TaskLocation::Queue5, "Queue5"},
        {TaskLocation::Queue6, "Queue6"},
        {TaskLocation::Queue7, "Queue7"},
        {TaskLocation::Queue8, "Queue8"},
        {TaskLocation::Queue9, "Queue9"},
        {TaskLocation::Queue10, "Queue10"},
        {TaskLocation::PaperPreview, "PaperPreview"},
        {TaskLocation::PaperFull, "PaperFull"},
        {TaskLocation::PaperDelegate, "PaperDelegate"},
        {TaskLocation::PaperAnnouncement, "PaperAnnouncement"},
        {TaskLocation::PaperWhiteHouse, "PaperWhiteHouse"},
    };
};

template <>
struct EnumNames<IssueType> {
    static constexpr std::string_view typeName = "IssueType";
    static constexpr std::pair<IssueType, std::string_view> entries[] = {
        {IssueType::Deficit, "Deficit"}, {IssueType::Education, "Education"},
        {IssueType::Energy, "Energy"},   {IssueType::Kids, "Kids"},
        {IssueType::Health, "Health"},   {IssueType::Security, "Security"},
    };
};

template <>
struct EnumNames<DepartmentType> {
    static constexpr std::string_view typeName = "DepartmentType";
    static constexpr std::pair<DepartmentType, std::string_view> entries[] = {
        {DepartmentType::Defense, "Defense"},       {DepartmentType::Health, "Health"},
        {DepartmentType::Treasury, "Treasury"},     {DepartmentType::Education, "Education"},
        {DepartmentType::Energy, "Energy"},         {DepartmentType::Security, "Security"},
        {DepartmentType::WhiteHouse, "WhiteHouse"}, {DepartmentType::Capitol, "Capitol"},
        {DepartmentType::State, "State"},           {DepartmentType::Airport, "Airport"},
    };
};

template <>
struct EnumNames<AvatarType> {
    static constexpr std::string_view typeName = "AvatarType";
    static constexpr std::pair<AvatarType, std::string_view> entries[] = {
        {AvatarType::Avatar0, "Avatar0"},   {AvatarType::Avatar1, "Avatar1"},
        {AvatarType::Avatar2, "Avatar2"},   {AvatarType::Avatar3, "Avatar3"},
        {AvatarType::Avatar4, "Avatar4"},   {AvatarType::Avatar5, "Avatar5"},
        {AvatarType::Avatar6, "Avatar6"},   {AvatarType::Avatar7, "Avatar7"},
        {AvatarType::Avatar8, "Avatar8"},   {AvatarType::Avatar9, "Avatar9"},
        {AvatarType::Avatar10, "Avatar10"}, {AvatarType::Avatar11, "Avatar11"},
    };
};

template <>
struct EnumNames<GenderType> {
    static constexpr std::string_view typeName = "GenderType";
    static constexpr std::pair<GenderType, std::string_view> entries[] = {{GenderType::Male, "Male"},
                                                                          {GenderType::Female, "Female"}};
};

template <>
struct EnumNames<GameDifficultyType> {
    static constexpr std::string_view typeName = "GameDifficultyType";
    static constexpr std::pair<GameDifficultyType, std::string_view> entries[] = {
        {GameDifficultyType::Normal, "Normal"}, {GameDifficultyType::Fast, "Fast"}};
};

template <>
struct EnumNames<GameEventType> {
    static constexpr std::string_view typeName = "GameEventType";
    static constexpr std::pair<GameEventType, std::string_view> entries[] = {
        {GameEventType::CongressExpirationEvent, "CongressExpirationEvent"},
        {GameEventType::CongressInvitationEvent, "CongressInvitationEvent"},
        {GameEventType::TaskEvent, "TaskEvent"},
        {GameEventType::WarEvent, "WarEvent"},
        {GameEventType::AideEvent, "AideEvent"},
    };
};

template <>
struct EnumNames<WarState> {
    static constexpr std::string_view typeName = "WarState";
    static constexpr std::pair<WarState, std::string_view> entries[] = {{WarState::War, "War"},
                                                                        {WarState::Peace, "Peace"}};
};

template <>
struct EnumNames<IntermissionType> {
    // The name is that of the alias in the view and not IntermissionType, so text built from
    // typeName shows the alias.
    static constexpr std::string_view typeName = "IntermissionView::Type";
    static constexpr std::pair<IntermissionType, std::string_view> entries[] = {
        {IntermissionType::None, "None"},       {IntermissionType::Opening, "Opening"},
        {IntermissionType::Welcome, "Welcome"}, {IntermissionType::Turn1, "Turn1"},
        {IntermissionType::Turn2, "Turn2"},     {IntermissionType::Turn3, "Turn3"},
        {IntermissionType::Turn4, "Turn4"},
    };
};

template <>
struct EnumNames<TutorialType> {
    static constexpr std::string_view typeName = "MessageManager::Tutorial";
    // GameSession::Reset walks this table to create the tutorial states, and GetTutorial later
    // finds them by value. The row order is therefore binding: MaxAgenda has the value 6 and must
    // stay the row with index 6, or its lookup would return another tutorial's state.
    static constexpr std::pair<TutorialType, std::string_view> entries[] = {
        {TutorialType::Mailbox, "Mailbox"},
        {TutorialType::Bills, "Bills"},
        {TutorialType::DiplomacyState, "DiplomacyState"},
        {TutorialType::DiplomacyPresident, "DiplomacyPresident"},
        {TutorialType::LowApproval, "LowApproval"},
        {TutorialType::ZeroApproval, "ZeroApproval"},
        {TutorialType::MaxAgenda, "MaxAgenda"},
        {TutorialType::Agenda, "Agenda"},
    };
};

} // namespace Utils
