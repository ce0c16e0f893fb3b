/*
 * Carries the text keys and expression of one message.
 */
#pragma once

#include "flow/AideMessage.h"

#include <string>
#include <utility>
#include <vector>

// Localization keys spoken one page each.
class AideTextMessage : public AideMessage {
public:
    explicit AideTextMessage(std::vector<std::string> keys, Expression expression = Expression::Neutral)
        : keys(std::move(keys)) {
        // The parameter hides the inherited member, hence `this->`.
        this->expression = expression;
    }

    std::vector<std::string> keys;
};
