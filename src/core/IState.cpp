#include "core/IState.h"

IState::IState() : _own(std::make_unique<SessionJson>(SessionJson::object())), _node(_own.get()) {}

void IState::setJson(SessionJson& node) {
    _node = &node;
    _own.reset();
}
