/*
 * Stores the id and kind of a task, which stay fixed after construction.
 */
#include "content/BaseTaskContent.h"

#include <utility>

BaseTaskContent::BaseTaskContent(std::string id, TaskType type) : _id(std::move(id)), _type(type) {}
