/*
 * Holds the loaded records and answers lookups on them. LoadData empties the store and returns a
 * ContentLoad, whose steps call LoadFile to refill it; LoadAll runs those steps in a loop. Tasks
 * are found through an id index, nations and skits through maps, the other kinds by a scan in
 * which the first match wins.
 */
#include "content/ContentManager.h"

#include <utility>

ContentManager::ContentManager(TextReader reader, ContentFiles files)
    : ContentFiles(std::move(files)), _reader(std::move(reader)) {
    instance = this;
}

ContentManager::~ContentManager() {
    // A manager constructed later has already replaced `instance`, and destroying the older one
    // must not unset it.
    if (instance == this) {
        instance = nullptr;
    }
}

ContentLoad ContentManager::LoadData(std::function<void()> onComplete) {
    Clear();
    // The load keeps a pointer to this manager, so the manager must outlive it.
    return ContentLoad(*this, std::move(onComplete));
}

std::optional<ContentError> ContentManager::LoadAll() {
    ContentLoad load = LoadData();
    while (load.Step()) {
    }
    return load.error();
}

ContentDocument ContentManager::GetXML(const std::string& file) const {
    // Without a reader, or when the reader returns no text, the file counts as unreadable.
    std::optional<std::string> text = _reader ? _reader(file) : std::nullopt;
    if (!text) {
        return ContentDocument::Unreadable();
    }
    return ContentDocument::Parse(std::move(*text));
}

// Destroys the records, so record pointers from earlier lookups dangle afterwards. `_taskIndex`
// holds bare pointers into `_tasks` and has to be emptied along with it.
void ContentManager::Clear() {
    _tasks.clear();
    _taskIndex.clear();
    _helpContent.clear();
    _issueContent.clear();
    _speechContent.clear();
    _warContent.clear();
    _nationContent.clear();
    _nationIds.clear();
    _skitContent.clear();
}

void ContentManager::AddTask(std::unique_ptr<const BaseTaskContent> task) {
    // emplace leaves an existing key alone: of two tasks with the same id, Find sees the first,
    // while GetTasks lists both. Indexing comes before the move, which leaves `task` null.
    _taskIndex.emplace(task->id(), task.get());
    _tasks.push_back(std::move(task));
}

std::vector<const BaseTaskContent*> ContentManager::GetTasks(TaskType type) const {
    std::vector<const BaseTaskContent*> tasks;
    for (const auto& task : _tasks) {
        if (task->type() == type) {
            tasks.push_back(task.get());
        }
    }
    return tasks;
}

const IssueContent* ContentManager::GetIssue(IssueType type) const {
    for (const IssueContent& issue : _issueContent) {
        if (issue.type() == type) {
            return &issue;
        }
    }
    return nullptr;
}

const SpeechContent* ContentManager::GetSpeech(std::string_view id) const {
    for (const SpeechContent& speech : _speechContent) {
        if (speech.id() == id) {
            return &speech;
        }
    }
    return nullptr;
}

std::vector<const SpeechContent*> ContentManager::GetSpeeches(IssueType issue) const {
    std::vector<const SpeechContent*> speeches;
    for (const SpeechContent& speech : _speechContent) {
        if (speech.issue() == issue) {
            speeches.push_back(&speech);
        }
    }
    return speeches;
}

const WarContent* ContentManager::GetWar(std::string_view id) const {
    for (const WarContent& war : _warContent) {
        if (war.id() == id) {
            return &war;
        }
    }
    return nullptr;
}

std::optional<std::string> ContentManager::GetWarNationName(std::string_view id) const {
    const auto found = _nationContent.find(id);
    if (found == _nationContent.end()) {
        return std::nullopt;
    }
    return found->second;
}

const SkitContent* ContentManager::GetSkit(std::string_view id) const {
    const auto found = _skitContent.find(id);
    return found == _skitContent.end() ? nullptr : &found->second;
}

const HelpContent* ContentManager::GetHelp(std::string_view id) const {
    for (const HelpContent& help : _helpContent) {
        if (help.id() == id) {
            return &help;
        }
    }
    return nullptr;
}
