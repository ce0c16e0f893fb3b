#include "core/BillTaskState.h"

#include <algorithm>

BillTaskState::PolicyState::PolicyState(std::string_view id) {
    setId(id);
    setIsVetoed(false);
}

BillTaskState::PolicyState::PolicyState(SessionJson& node) {
    IState::setJson(node);
}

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
        array.push_back(std::move(policy->json()));
    }
    json()["policies"] = std::move(array);
    BindPolicies();
}

BillTaskState::BillTaskState(std::string_view id) : BillTaskState(id, Policies{}) {}

BillTaskState::BillTaskState(SessionJson& node) : BaseTaskState(node) {
    // A lenient read may still add "id", "type" or "state" beside the wrapped policies.
    SessionValue::ReserveMembers(node, 3);
    const auto found = node.find("policies");
    if (found != node.end() && found->is_array()) {
        for (auto& element : *found) {
            _policies.push_back(std::make_unique<PolicyState>(element));
        }
    }
}

void BillTaskState::setJson(SessionJson& node) {
    BaseTaskState::setJson(node);
    BindPolicies();
}

void BillTaskState::BindPolicies() {
    const auto found = json().find("policies");
    if (found == json().end() || !found->is_array()) {
        return;
    }
    const std::size_t count = std::min(found->size(), _policies.size());
    for (std::size_t i = 0; i < count; ++i) {
        _policies[i]->setJson((*found)[i]);
    }
}

bool BillTaskState::allPoliciesVetoed() const {
    return std::all_of(_policies.begin(), _policies.end(),
                       [](const auto& policy) { return policy->isVetoed(); });
}

bool BillTaskState::isRevised() const {
    return std::any_of(_policies.begin(), _policies.end(),
                       [](const auto& policy) { return policy->isVetoed(); });
}
