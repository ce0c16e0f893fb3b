/*
 * Keeps a bill's policies twice, as PolicyState handles in _policies and as elements of the node's
 * "policies" array, matched by position. The accessors read and write the JSON directly, so
 * whenever the bill gets another node the handles must be bound again.
 */
#include "core/BillTaskState.h"

#include <algorithm>
#include <utility>

BillTaskState::PolicyState::PolicyState(std::string_view id) {
    setId(id);
    setIsVetoed(false);
}

BillTaskState::PolicyState::PolicyState(SessionJson& node) : PolicyState(SessionNode::Borrowed(node)) {}

BillTaskState::PolicyState::PolicyState(SessionNode node) : IState(std::move(node)) {}

std::string BillTaskState::PolicyState::id() const {
    return SessionValue::ReadString(json(), "id").value_or("");
}

void BillTaskState::PolicyState::setId(std::string_view value) {
    SessionValue::WriteString(json(), "id", value);
}

bool BillTaskState::PolicyState::isVetoed() const {
    return SessionValue::ReadBool(json(), "isVetoed");
}

void BillTaskState::PolicyState::setIsVetoed(bool value) {
    SessionValue::WriteBool(json(), "isVetoed", value);
}

BillTaskState::BillTaskState(std::string_view id, Policies policies)
    : BaseTaskState(id, TaskType::Bill), _policies(std::move(policies)) {
    SessionJson array = SessionJson::array();
    for (const auto& policy : _policies) {
        // Moving the JSON out leaves the policy on a moved-from node until BindPolicies points it
        // at its element in the bill's own array.
        array.push_back(std::move(policy->json()));
    }
    json()["policies"] = std::move(array);
    BindPolicies();
}

BillTaskState::BillTaskState(std::string_view id) : BillTaskState(id, Policies{}) {}

BillTaskState::BillTaskState(SessionJson& node) : BillTaskState(SessionNode::Borrowed(node)) {}

BillTaskState::BillTaskState(SessionNode node) : BaseTaskState(std::move(node)) {
    const std::size_t count = PolicyCount();
    for (std::size_t i = 0; i < count; ++i) {
        _policies.push_back(std::make_unique<PolicyState>(this->node().Member("policies").Element(i)));
    }
}

void BillTaskState::setNode(SessionNode node) {
    // The bill's node must change first, because BindPolicies takes the elements from the node
    // just set.
    BaseTaskState::setNode(std::move(node));
    BindPolicies();
}

std::size_t BillTaskState::PolicyCount() const {
    const SessionJson& bill = json();
    const auto found = bill.is_object() ? bill.find("policies") : bill.end();
    return found != bill.end() && found->is_array() ? found->size() : 0;
}

void BillTaskState::BindPolicies() {
    // The smaller count keeps both indexes in range: with 3 handles and 2 elements, only the first
    // 2 are rebound.
    const std::size_t count = std::min(PolicyCount(), _policies.size());
    for (std::size_t i = 0; i < count; ++i) {
        _policies[i]->setNode(node().Member("policies").Element(i));
    }
}

bool BillTaskState::allPoliciesVetoed() const {
    return std::all_of(_policies.begin(), _policies.end(),
                       [](const auto& policy) { return policy->isVetoed(); });
}

// One veto is enough: with 1 of 3 policies vetoed this is true and allPoliciesVetoed is false;
// with all 3 vetoed both are true.
bool BillTaskState::isRevised() const {
    return std::any_of(_policies.begin(), _policies.end(),
                       [](const auto& policy) { return policy->isVetoed(); });
}
