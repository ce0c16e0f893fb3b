/*
 * Works out which policies of a bill to comment on after it is signed or vetoed, and how each
 * decision is marked. ForReading joins the player's state with the bill's content by policy id.
 */
#include "core/BillFeedback.h"

#include <algorithm>

namespace {

using PolicyType = BillTaskContent::Policy::Type;

// Any type other than Bad counts as good: signing a Bad policy gives BadSign, vetoing it GoodVeto.
BillFeedback::Mark MarkFor(PolicyType type, BillFeedback::Verdict verdict) {
    const bool bad = type == PolicyType::Bad;
    if (verdict == BillFeedback::Verdict::Sign) {
        return bad ? BillFeedback::Mark::BadSign : BillFeedback::Mark::GoodSign;
    }
    return bad ? BillFeedback::Mark::GoodVeto : BillFeedback::Mark::BadVeto;
}

} // namespace

std::vector<BillFeedback::Line> BillFeedback::ForReading(const BillTaskContent& bill,
                                                         const BillTaskState& state, Verdict verdict,
                                                         const std::vector<std::string>& struckThrough) {
    const auto& policies = bill.policies();
    std::vector<Line> lines;
    for (const auto& policyState : state.policies()) {
        const std::string id = policyState->id();
        if (std::find(struckThrough.begin(), struckThrough.end(), id) != struckThrough.end()) {
            continue;
        }
        // Signing keeps the policies not vetoed, vetoing the vetoed ones. With p2 alone vetoed out
        // of p1 to p3, Sign gives p1 and p3, Veto gives p2.
        if (policyState->isVetoed() != (verdict == Verdict::Veto)) {
            continue;
        }
        const auto policy =
            std::find_if(policies.begin(), policies.end(),
                         [&](const BillTaskContent::Policy& candidate) { return candidate.id() == id; });
        if (policy == policies.end()) {
            continue;
        }
        // The index is the position in the bill's content, not in the result: p3 above has index
        // 2.
        lines.push_back({static_cast<int>(policy - policies.begin()), id, MarkFor(policy->type(), verdict),
                         policy->content(), policy->why()});
    }
    return lines;
}

// Returns copied ids, so later vetoes do not alter the list.
std::vector<std::string> BillFeedback::StruckThrough(const BillTaskState& state) {
    std::vector<std::string> ids;
    for (const auto& policy : state.policies()) {
        if (policy->isVetoed()) {
            ids.push_back(policy->id());
        }
    }
    return ids;
}
