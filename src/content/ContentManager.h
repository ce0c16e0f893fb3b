#pragma once

#include "content/BaseTaskContent.h"
#include "content/ContentDocument.h"
#include "content/ContentError.h"
#include "content/ContentFiles.h"
#include "content/ContentLoad.h"
#include "content/HelpContent.h"
#include "content/IssueContent.h"
#include "content/SkitContent.h"
#include "content/SpeechContent.h"
#include "content/TextReader.h"
#include "content/WarContent.h"
#include "core/Enumerations.h"

#include <pugixml.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Owns every content record for the whole run and answers lookups by id, task type and issue. The
// nine file paths (the ContentFiles base) are configuration; the text reader resolves them. A lookup
// that finds nothing returns null (or an empty optional); records never change after loading.
class ContentManager : public ContentFiles {
public:
    static inline ContentManager* instance = nullptr;

    explicit ContentManager(TextReader reader, ContentFiles files = {});
    ~ContentManager();
    ContentManager(const ContentManager&) = delete;
    ContentManager& operator=(const ContentManager&) = delete;

    // The load routine's steps; `onComplete` runs after the last file when nothing went wrong.
    // Starting a load drops the records of any earlier one.
    ContentLoad LoadData(std::function<void()> onComplete = {});
    // Runs every step at once (tools, tests, benchmarks). The error, if the load stopped.
    std::optional<ContentError> LoadAll();

    // Reads and parses one file; see ContentDocument::data() and problem().
    ContentDocument GetXML(const std::string& file) const;

    // The task with that id as the content class T (BaseTaskContent for any kind), through an index;
    // null when there is none or it is of another kind. Of tasks sharing an id the first loaded wins:
    // bills, then diplomacy, then military requests.
    template <typename T>
    const T* Find(std::string_view id) const;
    // The same in the loaded content; null while none is.
    template <typename T>
    static const T* FindLoaded(std::string_view id) {
        return instance != nullptr ? instance->Find<T>(id) : nullptr;
    }
    const std::vector<std::unique_ptr<const BaseTaskContent>>& GetTasks() const { return _tasks; }
    std::vector<const BaseTaskContent*> GetTasks(TaskType type) const;

    const IssueContent* GetIssue(IssueType type) const;
    const std::vector<IssueContent>& GetIssues() const { return _issueContent; }

    const SpeechContent* GetSpeech(std::string_view id) const;
    const std::vector<SpeechContent>& GetSpeeches() const { return _speechContent; }
    std::vector<const SpeechContent*> GetSpeeches(IssueType issue) const;

    const WarContent* GetWar(std::string_view id) const;
    const std::vector<WarContent>& GetWars() const { return _warContent; }

    std::optional<std::string> GetWarNationName(std::string_view id) const;
    // In file order.
    std::vector<std::string> GetWarNationIds() const { return _nationIds; }

    const SkitContent* GetSkit(std::string_view id) const;
    const HelpContent* GetHelp(std::string_view id) const;

private:
    friend class ContentLoad;
    using RecordLoader = void (ContentManager::*)(pugi::xml_node record, int index);

    struct Step {
        const std::string ContentFiles::*file;
        RecordLoader loader;
        bool positionalIds;
    };
    static const Step STEPS[ContentLoad::FILE_COUNT];

    void Clear();
    // Loads file `step` of the load order; the error that stopped it, if any.
    std::optional<ContentError> LoadFile(int step);
    void AddTask(std::unique_ptr<const BaseTaskContent> task);

    void LoadIssue(pugi::xml_node record, int index);
    void LoadWar(pugi::xml_node record, int index);
    void LoadNation(pugi::xml_node record, int index);
    void LoadSpeech(pugi::xml_node record, int index);
    void LoadSkit(pugi::xml_node record, int index);
    void LoadBill(pugi::xml_node record, int index);
    void LoadDiplomacy(pugi::xml_node record, int index);
    void LoadMilitary(pugi::xml_node record, int index);
    void LoadHelp(pugi::xml_node record, int index);

    TextReader _reader;
    std::vector<std::unique_ptr<const BaseTaskContent>> _tasks;
    std::map<std::string, const BaseTaskContent*, std::less<>> _taskIndex;
    std::vector<HelpContent> _helpContent;
    std::vector<IssueContent> _issueContent;
    std::vector<SpeechContent> _speechContent;
    std::vector<WarContent> _warContent;
    std::map<std::string, std::string, std::less<>> _nationContent;
    std::vector<std::string> _nationIds;
    std::map<std::string, SkitContent, std::less<>> _skitContent;
};

template <typename T>
const T* ContentManager::Find(std::string_view id) const {
    const auto it = _taskIndex.find(id);
    if (it == _taskIndex.end()) {
        return nullptr;
    }
    if constexpr (std::is_same_v<T, BaseTaskContent>) {
        return it->second;
    } else {
        return it->second->type() == T::TYPE ? static_cast<const T*>(it->second) : nullptr;
    }
}
