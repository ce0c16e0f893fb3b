/*
 * Fills a help topic by moving in its three texts.
 */
#include "content/HelpContent.h"

#include <utility>

HelpContent::HelpContent(std::string id, std::string title, std::string content)
    : _id(std::move(id)), _title(std::move(title)), _content(std::move(content)) {}
