/*
 * Checks that the events scheduled in the shipped settings sets refer to content that exists. For
 * each set, the test walks its turns and events; TaskTypeOf decides whether an event's contentId
 * is looked up as a task or, for aide events, split into localization keys. The content and the
 * table must both have loaded first, or the lookups would mean nothing.
 */
#include "ShippedAssets.h"

#include "util/Util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using EventType = Settings::ScheduledEvent::Type;

// An empty result marks events that do not stand for a task. The cases are spelled out without a
// default so that compilers can warn when a new event type is not handled.
std::optional<TaskType> TaskTypeOf(EventType type) {
    switch (type) {
    case EventType::Bill:
        return TaskType::Bill;
    case EventType::Diplomacy:
        return TaskType::Diplomacy;
    case EventType::Military:
        return TaskType::Military;
    case EventType::War:
    case EventType::Congress:
    case EventType::Aide:
        break;
    }
    return std::nullopt;
}

class ShippedSettingsReferences : public testing::TestWithParam<const char*> {};

TEST_P(ShippedSettingsReferences, EveryScheduledEventNamesExistingContentOrKeys) {
    const ShippedAssets& assets = ShippedAssets::Get();
    ASSERT_FALSE(assets.contentError) << assets.contentError->Message();
    ASSERT_TRUE(assets.localization.isInitialized());
    std::string error;
    const std::optional<Settings> settings = ShippedAssets::SettingsSet(GetParam(), error);
    ASSERT_TRUE(settings) << error;

    for (std::size_t turn = 0; turn < settings->turns.size(); ++turn) {
        for (const Settings::ScheduledEvent& event : settings->turns[turn].events) {
            const std::string where = std::string(GetParam()) + " turn " + std::to_string(turn) +
                                      " event at " + std::to_string(event.time) + "s";
            if (const std::optional<TaskType> taskType = TaskTypeOf(event.type)) {
                // A task event may leave its id empty; there is then no reference to check.
                if (event.contentId.empty()) {
                    continue;
                }
                const BaseTaskContent* task = assets.content.Find<BaseTaskContent>(event.contentId);
                ASSERT_NE(task, nullptr) << where << ": no task '" << event.contentId << "'";
                // The enum names are compared instead of the values so that a failure prints
                // readable kinds.
                EXPECT_EQ(Utils::Util::EnumName(task->type()), Utils::Util::EnumName(*taskType))
                    << where << ": '" << event.contentId << "' is another kind of task";
            } else if (event.type == EventType::Aide) {
                EXPECT_FALSE(event.contentId.empty()) << where << ": an aide event without keys";
                std::size_t start = 0;
                // Splits at commas without trimming. For "A,B" the size is 3: the first pass takes
                // "A" and sets start to 2, the second finds no comma, takes "B" and sets start to
                // 4, which ends the loop. Because the condition is <=, a trailing comma yields an
                // empty last key, which is looked up too.
                while (start <= event.contentId.size()) {
                    const std::size_t comma =
                        std::min(event.contentId.find(',', start), event.contentId.size());
                    const std::string key = event.contentId.substr(start, comma - start);
                    EXPECT_TRUE(assets.localization.HasKey(key))
                        << where << ": no localization key '" << key << "'";
                    start = comma + 1;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, ShippedSettingsReferences, testing::Values("normal", "fast"));

} // namespace
