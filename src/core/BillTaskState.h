#pragma once

#include "core/BaseTaskState.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A bill's state: the task state plus one policy state per policy of its content, in content order.
class BillTaskState : public BaseTaskState {
public:
    class PolicyState : public IState {
    public:
        // A new node {"id", "isVetoed"}.
        explicit PolicyState(std::string_view id = "");
        // Wraps an existing node unchanged.
        explicit PolicyState(SessionJson& node);
        explicit PolicyState(SessionNode node);

        std::string id() const;
        void setId(std::string_view value);
        bool isVetoed() const;
        void setIsVetoed(bool value);
    };

    using Policies = std::vector<std::unique_ptr<PolicyState>>;

    // A new bill node; the policies' nodes move into its "policies" array.
    BillTaskState(std::string_view id, Policies policies);
    explicit BillTaskState(std::string_view id = "");
    // Wraps an existing node and each element of its "policies" array, unchanged.
    explicit BillTaskState(SessionJson& node);
    explicit BillTaskState(SessionNode node);

    // The policies follow the bill to its new node.
    void setNode(SessionNode node) override;

    const Policies& policies() const { return _policies; }
    // True for a bill without policies.
    bool allPoliciesVetoed() const;
    // A bill that came back after a partial veto.
    bool isRevised() const;

private:
    // The length of the node's "policies" array; 0 when it has none.
    std::size_t PolicyCount() const;
    void BindPolicies();

    Policies _policies;
};
