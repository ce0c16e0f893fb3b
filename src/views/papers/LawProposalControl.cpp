/*
 * Runs the voting on a bill: a pair of thumbs and a feedback mark per policy row, then the change
 * into a law. SetContent resets votes and feedback, the toggles raise events, and the query
 * methods read the toggles directly. ShowFeedback and ChangeToLaw each store a completion callback
 * in a member and empty it before calling it, so it runs at most once.
 */
#include "views/papers/LawProposalControl.h"

#include "content/BillTaskContent.h"
#include "core/BillTaskState.h"
#include "flow/Game.h"
#include "platform/anim/Animator.h"
#include "platform/anim/WaitState.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Node.h"
#include "platform/service/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "views/papers/LawContentControl.h"

#include <utility>

namespace {

constexpr float DISABLED_THUMB_ALPHA = 0.5f;

} // namespace

void LawProposalControl::Awake() {
    _animator = GetComponent<Platform::Animator>();
    _lawPaperControl = Bind<LawContentControl>("Paper");
    Platform::Node* votes = BindNode("Votes");
    for (std::size_t i = 0; votes != nullptr && i < votes->childCount(); ++i) {
        const std::string row = "Votes/" + votes->child(i).name();
        VoteContainer vote;
        vote.thumbsUp = Bind<Platform::Toggle>(row + "/Up");
        vote.thumbsDown = Bind<Platform::Toggle>(row + "/Down");
        vote.thumbUpImage = Bind<Platform::Image>(row + "/Up");
        vote.thumbDownImage = Bind<Platform::Image>(row + "/Down");
        vote.feedback = BindNode(row + "/Feedback");
        vote.feedbackAnimator = Bind<Platform::Animator>(row + "/Feedback");
        // The new value is dropped, so the event also fires when a thumb is switched off.
        // Listeners have to query the votes to learn the result.
        _toggleChanges.push_back(
            vote.thumbsUp->onValueChanged.Subscribe([this](bool) { onThumbsUp.Raise(); }));
        _toggleChanges.push_back(
            vote.thumbsDown->onValueChanged.Subscribe([this](bool) { onThumbsDown.Raise(); }));
        _votes.push_back(vote);
    }
    // Runs parallel to _votes: the same index must be valid in both.
    _shownFeedback.assign(_votes.size(), FeedbackType::None);
}

void LawProposalControl::SetContent(const BillTaskContent& bill) {
    _lawPaperControl->SetContent(bill);
    const BillTaskState* state =
        Game::instance != nullptr ? dynamic_cast<BillTaskState*>(Game::instance->session().GetTask(bill.id()))
                                  : nullptr;
    const std::size_t policyCount = state != nullptr ? state->policies().size() : bill.policies().size();
    for (std::size_t r = 0; r < _votes.size(); ++r) {
        // Row r reads the state's policy r by index. With four rows and three policies, the second
        // vetoed earlier, rows 0 and 2 show thumbs, row 1 is hidden by the veto and row 3 by the
        // count.
        const bool vetoedBefore = state != nullptr && r < policyCount && state->policies()[r]->isVetoed();
        const bool shown = r < policyCount && !vetoedBefore;
        VoteContainer& vote = _votes[r];
        vote.thumbsUp->node().SetActive(shown);
        vote.thumbsDown->node().SetActive(shown);
        // Cleared without notifying, so loading a bill does not raise onThumbsUp or onThumbsDown
        // as if the player had voted.
        vote.thumbsUp->SetIsOnWithoutNotify(false);
        vote.thumbsDown->SetIsOnWithoutNotify(false);
    }
    HideFeedback();
}

void LawProposalControl::EnableThumbs() {
    SetThumbsLive(true);
}

void LawProposalControl::DisableThumbs() {
    SetThumbsLive(false);
}

void LawProposalControl::SetThumbsLive(bool live) {
    for (VoteContainer& vote : _votes) {
        vote.thumbsUp->setInteractable(live);
        vote.thumbsDown->setInteractable(live);
        // The up thumb's colour is used for both thumbs and their check marks. Alpha is set
        // outright, not multiplied, so repeated calls do not fade the thumbs further.
        const Platform::Color color =
            vote.thumbUpImage->color().withAlpha(live ? 1.0f : DISABLED_THUMB_ALPHA);
        for (Platform::Toggle* thumb : {vote.thumbsUp, vote.thumbsDown}) {
            thumb->GetComponent<Platform::Image>()->setColor(color);
            if (Platform::Node* on = thumb->checkmark()) {
                if (auto* picture = on->GetComponent<Platform::Image>()) {
                    picture->setColor(color);
                }
            }
        }
    }
}

bool LawProposalControl::IsPolicyVetoed(int index) const {
    // Node visibility is not tested here; SetContent has already cleared the toggles of the rows
    // it hides.
    return index >= 0 && index < voteCount() && vote(index).thumbsDown->isOn();
}

bool LawProposalControl::areAnyPolicyVetoed() const {
    for (const VoteContainer& vote : _votes) {
        if (vote.thumbsDown->node().activeSelf() && vote.thumbsDown->isOn()) {
            return true;
        }
    }
    return false;
}

bool LawProposalControl::areAllPoliciesApproved() const {
    for (const VoteContainer& vote : _votes) {
        // Hidden rows are skipped, so a bill with no visible thumbs counts as approved. This is
        // not the opposite of areAnyPolicyVetoed: while a visible row has neither thumb on and no
        // row is vetoed, both return false.
        if (vote.thumbsUp->node().activeSelf() && !vote.thumbsUp->isOn()) {
            return false;
        }
    }
    return true;
}

// These names must equal the child names under each row's Feedback node, because ShowFeedback
// picks the mark by comparing them.
std::string_view LawProposalControl::FeedbackName(FeedbackType feedback) {
    switch (feedback) {
    case FeedbackType::GoodSign:
        return "GoodSign";
    case FeedbackType::GoodVeto:
        return "GoodVeto";
    case FeedbackType::BadSign:
        return "BadSign";
    case FeedbackType::BadVeto:
        return "BadVeto";
    case FeedbackType::None:
        break;
    }
    return "None";
}

const char* LawProposalControl::FeedbackSound(FeedbackType feedback) {
    return feedback == FeedbackType::GoodSign || feedback == FeedbackType::GoodVeto ? "success_light_18"
                                                                                    : "two_tone_23d";
}

void LawProposalControl::ShowFeedback(int index, FeedbackType feedback, std::function<void()> callback) {
    // A bad index returns before the callback is stored, so that callback never runs and an
    // earlier pending one stays in place.
    if (index < 0 || index >= voteCount()) {
        Platform::Log::Error(std::to_string(index) + " feedback not supported!");
        return;
    }
    // One callback is held for all rows: a second call before the first has finished replaces it,
    // and the first is never called.
    _feedbackCallback = std::move(callback);
    VoteContainer& row = _votes[static_cast<std::size_t>(index)];
    _shownFeedback[static_cast<std::size_t>(index)] = feedback;
    for (std::size_t i = 0; i < row.feedback->childCount(); ++i) {
        Platform::Node& mark = row.feedback->child(i);
        mark.SetActive(mark.name() == FeedbackName(feedback));
    }
    row.feedback->SetActive(true);
    const char* sound = FeedbackSound(feedback);
    auto marked = [this, sound] {
        _feedbackEntered.Reset();
        if (Game::instance != nullptr) {
            Game::instance->PlaySFX(sound);
        }
        // The member is emptied before the call, so the callback can start another ShowFeedback
        // and its new callback is not lost.
        if (auto done = std::exchange(_feedbackCallback, {})) {
            done();
        }
    };
    // With no controller no "On" state would ever arrive, so the callback runs at once, before
    // ShowFeedback returns.
    if (row.feedbackAnimator->controller() == nullptr) {
        marked();
        return;
    }
    // Subscribed before the parameters below are set, so the entry into "On" that they cause is
    // not missed.
    _feedbackEntered =
        row.feedbackAnimator->onStateEntered.Subscribe([marked](int, const std::string& state) {
            if (state == "On") {
                marked();
            }
        });
    row.feedbackAnimator->SetInteger("Type", static_cast<int>(feedback));
    row.feedbackAnimator->SetBool("On", true);
}

void LawProposalControl::HideFeedback() {
    _feedbackEntered.Reset();
    // A pending callback is dropped without being called, so code waiting for feedback gets no
    // completion after a hide or a new SetContent.
    _feedbackCallback = {};
    for (std::size_t i = 0; i < _votes.size(); ++i) {
        _votes[i].feedback->SetActive(false);
        _shownFeedback[i] = FeedbackType::None;
    }
}

LawProposalControl::FeedbackType LawProposalControl::feedbackAt(int index) const {
    return index >= 0 && index < voteCount() ? _shownFeedback[static_cast<std::size_t>(index)]
                                             : FeedbackType::None;
}

void LawProposalControl::ChangeToLaw(std::function<void()> onComplete) {
    _changeToLawCompleteCallback = std::move(onComplete);
    StartRoutine(ChangeRoutine());
}

Platform::Routine LawProposalControl::ChangeRoutine() {
    if (Game::instance != nullptr) {
        Game::instance->PlaySFX("bill_to_law");
    }
    if (_animator != nullptr && _animator->controller() != nullptr) {
        // The wait is created before the trigger is set, so it is already in place when the
        // "Change" state begins.
        Platform::WaitState changed(*_animator, "Change", Platform::StatePhase::Finished);
        _animator->SetTrigger("Change");
        co_await std::move(changed);
    } else {
        // With no animation to wait for, one frame still passes, so onComplete does not run inside
        // the ChangeToLaw call.
        co_await Platform::WaitFrame();
    }
    // Taking the callback out first lets it call ChangeToLaw again without its new callback being
    // cleared.
    if (auto done = std::exchange(_changeToLawCompleteCallback, {})) {
        done();
    }
}
