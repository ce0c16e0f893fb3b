// A session loaded from any document, read, saved and loaded again: the save must load, read the
// same values and save to the same text. Then the states are written and the session saved again.
#include "FuzzInput.h"
#include "support/SessionSnapshot.h"

#include "core/GameSession.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput::Quiet();
    GameSession first;
    if (!first.Load(FuzzInput::Text(data, size))) {
        return 0;
    }
    const std::string read = SessionSnapshot(first);
    const std::string saved = first.Save();

    GameSession second;
    if (!second.Load(saved)) {
        FuzzInput::Broken("the reader refused what the writer wrote:\n" + saved);
    }
    if (SessionSnapshot(second) != read) {
        FuzzInput::Broken("the save reads differently:\n" + read + "---\n" + SessionSnapshot(second));
    }
    if (second.Save() != saved) {
        FuzzInput::Broken("saving again changed the text:\n" + saved);
    }

    for (const auto& bill : second.billTasks()) {
        bill->setState(BaseTaskState::State::Complete);
        for (const auto& policy : bill->policies()) {
            policy->setIsVetoed(!policy->isVetoed());
        }
    }
    for (const auto& speech : second.speeches()) {
        speech->setIsCompleted(true);
    }
    second.AddEvent(std::make_unique<EventState>()).setTime(1.5f);
    second.AddNewMailboxTasks();
    second.SetCurrentTask(second.playerTasks().empty() ? std::nullopt
                                                       : std::optional<std::string>(second.playerTasks()[0]));
    second.CompleteCurrentTask();
    if (!first.Load(second.Save())) {
        FuzzInput::Broken("the reader refused a save after the states were written");
    }
    return 0;
}
