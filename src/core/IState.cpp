/*
 * Swaps the handle a state reads through, leaving both documents untouched.
 */
#include "core/IState.h"

#include <utility>

void IState::setNode(SessionNode node) {
    _node = std::move(node);
}
