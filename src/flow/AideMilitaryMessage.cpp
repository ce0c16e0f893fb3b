/*
 * Turns an accepted military request into a ready task in the session.
 */
#include "flow/AideMilitaryMessage.h"

#include "content/MilitaryTaskContent.h"
#include "core/GameSession.h"

void AideMilitaryMessage::Accept(GameSession& session) const {
    BaseTaskState* task = session.GetTask(content->id());
    // A task id the session does not know leaves it unchanged.
    if (!task) {
        return;
    }
    task->setState(BaseTaskState::State::Ready);
    if (session.currentTaskId()) {
        session.AddPlayerTask(content->id(), -1, TaskLocation::PaperAnnouncement);
    } else {
        session.SetCurrentTask(content->id(), TaskLocation::PaperAnnouncement);
    }
}
