#pragma once

#include "core/Enumerations.h"

#include <string>

// The common part of bills, diplomacy requests and military requests, which share one id space.
// Callers downcast by `type()`.
class BaseTaskContent {
public:
    virtual ~BaseTaskContent() = default;
    BaseTaskContent(const BaseTaskContent&) = delete;
    BaseTaskContent& operator=(const BaseTaskContent&) = delete;

    const std::string& id() const { return _id; }
    TaskType type() const { return _type; }

protected:
    BaseTaskContent(std::string id, TaskType type);

private:
    std::string _id;
    TaskType _type;
};
