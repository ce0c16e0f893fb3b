#pragma once

#include "platform/event/Event.h"
#include "platform/event/Subscription.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class BillTaskContent;
class LawContentControl;

namespace Platform {
class Animator;
class Image;
class Node;
class Toggle;
} // namespace Platform

// The bill on the desk: the printed bill with a voting column of thumbs beside its lines and a
// feedback mark per line once it has been judged. Turns into a law when signed.
// Layout: <LawProposalControl/> with an Animator (trigger and state "Change"), the LawContentControl
// Paper and Votes, whose every child is a row with the toggles Up and Down and a Feedback mark (an
// Animator with int "Type" and flag and state "On", and one child per kind: GoodSign, GoodVeto,
// BadSign, BadVeto).
class LawProposalControl : public Platform::Component {
    FT_COMPONENT(LawProposalControl)

public:
    enum class FeedbackType { None = 0, GoodSign = 1, GoodVeto = 2, BadSign = 3, BadVeto = 4 };

    struct VoteContainer {
        Platform::Toggle* thumbsUp = nullptr;
        Platform::Toggle* thumbsDown = nullptr;
        Platform::Image* thumbUpImage = nullptr;
        Platform::Image* thumbDownImage = nullptr;
        Platform::Node* feedback = nullptr;
        Platform::Animator* feedbackAnimator = nullptr;
    };

    void SetContent(const BillTaskContent& bill);
    void EnableThumbs();
    void DisableThumbs();
    // The row's thumb-down toggle is on.
    bool IsPolicyVetoed(int index) const;
    // Some row whose thumb-down is shown has it on.
    bool areAnyPolicyVetoed() const;
    // Every row whose thumb-up is shown has it on.
    bool areAllPoliciesApproved() const;
    // Shows the row's mark; `callback` runs once the mark is up.
    void ShowFeedback(int index, FeedbackType feedback, std::function<void()> callback);
    void HideFeedback();
    FeedbackType feedbackAt(int index) const;
    void ChangeToLaw(std::function<void()> onComplete);

    Platform::Event<> onThumbsUp;
    Platform::Event<> onThumbsDown;

    LawContentControl* lawPaper() const { return _lawPaperControl; }
    int voteCount() const { return static_cast<int>(_votes.size()); }
    const VoteContainer& vote(int index) const { return _votes[static_cast<std::size_t>(index)]; }

    // The name of the mark's picture node for that kind.
    static std::string_view FeedbackName(FeedbackType feedback);
    // The sound a mark of that kind makes as it comes up.
    static const char* FeedbackSound(FeedbackType feedback);

protected:
    void Awake() override;

private:
    void SetThumbsLive(bool live);
    Platform::Routine ChangeRoutine();

    LawContentControl* _lawPaperControl = nullptr;
    Platform::Animator* _animator = nullptr;
    std::vector<VoteContainer> _votes;
    std::vector<FeedbackType> _shownFeedback;
    std::vector<Platform::Subscription> _toggleChanges;
    Platform::Subscription _feedbackEntered;
    std::function<void()> _changeToLawCompleteCallback;
    std::function<void()> _feedbackCallback;
};
