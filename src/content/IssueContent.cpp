/*
 * Fills one agenda issue, copying its type and moving its texts.
 */
#include "content/IssueContent.h"

#include <utility>

IssueContent::IssueContent(IssueType type, std::string name, std::string description, std::string speech)
    : _type(type), _name(std::move(name)), _description(std::move(description)), _speech(std::move(speech)) {}
