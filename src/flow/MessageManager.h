#pragma once

#include "core/Enumerations.h"
#include "flow/AideTextMessage.h"
#include "platform/event/Subscription.h"

#include <string>

class Game;
class GameSession;

// Shows the aide's tutorials the first time their situation arises, and her reminders at the start
// of certain turns. Tutorial completion lives in the session.
class MessageManager {
public:
    using Tutorial = TutorialType;

    // A text message that marks its tutorial completed once the aide shows it, and that re-checks on
    // leaving the aide's queue whether it still applies.
    class TutorialMessage : public AideTextMessage {
    public:
        TutorialMessage(Tutorial tutorial, std::string key, Expression expression);
        void Complete() override;
        Tutorial tutorial() const { return _tutorial; }

    protected:
        bool completed() const;

    private:
        Tutorial _tutorial;
    };

    class BillTutorialMessage : public TutorialMessage {
    public:
        BillTutorialMessage();
        bool IsStillValid() override;
    };
    class PresidentDiplomacyTutorialMessage : public TutorialMessage {
    public:
        PresidentDiplomacyTutorialMessage();
        bool IsStillValid() override;
    };
    class StateDiplomacyTutorialMessage : public TutorialMessage {
    public:
        StateDiplomacyTutorialMessage();
        bool IsStillValid() override;
    };
    class LowApprovalTutorialMessage : public TutorialMessage {
    public:
        LowApprovalTutorialMessage();
        bool IsStillValid() override;
    };
    class ZeroApprovalTutorialMessage : public TutorialMessage {
    public:
        ZeroApprovalTutorialMessage();
        bool IsStillValid() override;
    };
    class MaxAgendaMessage : public TutorialMessage {
    public:
        MaxAgendaMessage();
        bool IsStillValid() override;
    };
    class AgendaMessage : public TutorialMessage {
    public:
        AgendaMessage();
        bool IsStillValid() override;
    };

    inline static MessageManager* instance = nullptr;

    explicit MessageManager(Game& game);
    ~MessageManager();
    MessageManager(const MessageManager&) = delete;
    MessageManager& operator=(const MessageManager&) = delete;

    // The Capitol building's exit notification; the gameplay view calls it while it is loaded.
    void HandleCapitolExit();

    static bool IsCompleted(Tutorial tutorial);

private:
    void Subscribe(GameSession& session);
    void HandleMailboxChanged();
    void HandleCurrentTaskChanged(bool hasTask);
    void HandleApprovalChanged(float approval);
    void HandleAgendaChanged();
    void HandleTurnStarted();

    Game& _game;
    Platform::Subscription _mailbox;
    Platform::Subscription _currentTask;
    Platform::Subscription _approval;
    Platform::Subscription _agenda;
    Platform::Subscription _turnStarted;
    Platform::Subscription _sessionReplaced;
};
