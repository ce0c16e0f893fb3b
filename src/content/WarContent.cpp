/*
 * Fills a war's announcement by moving in its two texts.
 */
#include "content/WarContent.h"

#include <utility>

WarContent::WarContent(std::string id, std::string description)
    : _id(std::move(id)), _description(std::move(description)) {}
