#pragma once

#include "content/ContentManager.h"
#include "core/GameSession.h"
#include "core/SettingsManager.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A small content set, a settings manager following the world's session, and that session.
struct TestBill {
    std::string id;
    IssueType issue = IssueType::Deficit;
    DepartmentType department = DepartmentType::Defense;
    std::vector<std::string> policyIds = {"p1"};
};

struct TestDiplomacy {
    std::string id;
    WarState warState = WarState::Peace;
    bool endWar = false;
};

struct TestContent {
    std::vector<TestBill> bills;
    std::vector<TestDiplomacy> diplomacy;
    std::vector<std::string> military;
    std::vector<IssueType> speeches;
};

// Queue sizes 6 and 2, approval and agenda maxima 100, start approval 60, war threshold 10.
Settings TestSettings();

class CoreWorld {
public:
    explicit CoreWorld(const TestContent& content, Settings normal = TestSettings(),
                       Settings hard = TestSettings());

    GameSession session;

private:
    std::map<std::string, std::string> _files;
    std::unique_ptr<ContentManager> _content;
    std::unique_ptr<SettingsManager> _settings;
};
