/*
 * Builds a bill and its policy lines by moving the strings and the list into place, and passes
 * TaskType::Bill to the base, the value ContentManager::Find compares before downcasting.
 */
#include "content/BillTaskContent.h"

BillTaskContent::Policy::Policy(std::string id, std::string content, Type type, std::string why)
    : _id(std::move(id)), _content(std::move(content)), _type(type), _why(std::move(why)) {}

BillTaskContent::BillTaskContent(std::string id, std::string title, IssueType issue,
                                 DepartmentType department, std::vector<Policy> policies)
    : BaseTaskContent(std::move(id), TaskType::Bill), _title(std::move(title)), _issue(issue),
      _department(department), _policies(std::move(policies)) {}
