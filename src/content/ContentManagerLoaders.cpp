/*
 * Fills the manager's stores from the XML files. LoadFile takes a step number, finds the file path
 * and the record loader in STEPS, and calls that loader for the children of `data` in file order.
 * A loader reads its fields through a ContentRecordReader, which throws a Problem at a field it
 * cannot accept; LoadFile turns that into a ContentError naming file, record, id and line. Records
 * stored before the failing one stay in place.
 */
#include "content/BillTaskContent.h"
#include "content/ContentManager.h"
#include "content/ContentRecordReader.h"
#include "content/DiplomacyTaskContent.h"
#include "content/MilitaryTaskContent.h"
#include "content/XmlText.h"

#include <utility>

// The load order: issues and wars first, tasks after the lists they refer to.
const ContentManager::Step ContentManager::STEPS[ContentLoad::FILE_COUNT] = {
    {&ContentFiles::issueFile, &ContentManager::LoadIssue, false},
    {&ContentFiles::warFile, &ContentManager::LoadWar, false},
    {&ContentFiles::nationsFile, &ContentManager::LoadNation, false},
    {&ContentFiles::speechesFile, &ContentManager::LoadSpeech, true},
    {&ContentFiles::intermissionFile, &ContentManager::LoadSkit, false},
    {&ContentFiles::billsFile, &ContentManager::LoadBill, false},
    {&ContentFiles::diplomacyFile, &ContentManager::LoadDiplomacy, false},
    {&ContentFiles::militaryFile, &ContentManager::LoadMilitary, false},
    {&ContentFiles::helpFile, &ContentManager::LoadHelp, false},
};

std::optional<ContentError> ContentManager::LoadFile(int step) {
    // `step` indexes the table without a check; ContentLoad::Step passes 0 to FILE_COUNT - 1.
    const Step& current = STEPS[step];
    const std::string& file = this->*current.file;
    const ContentDocument document = GetXML(file);
    if (!document.problem().empty()) {
        // Record 0 marks the file as a whole as the culprit, so the message names no record.
        return ContentError{file, 0, {}, document.problemLine(), document.problem()};
    }
    // Counts from 0, while errors report `index + 1`: the first speech gets the id "0" but is
    // called record 1 in a message.
    int index = 0;
    for (pugi::xml_node record = document.data().first_child(); record;
         record = record.next_sibling(), ++index) {
        // Read before the loader runs, so that an error in any later field can still name the
        // record by its id.
        const std::string id =
            current.positionalIds ? std::to_string(index) : ContentRecordReader::IdOf(record);
        // A child that is not an element ends the load instead of being skipped, so `index` counts
        // elements alone and positional ids have no gaps.
        if (record.type() != pugi::node_element) {
            return ContentError{file,
                                index + 1,
                                {},
                                document.LineOf(record),
                                std::string(XmlText::DescribeNodeKind(record)) +
                                    " stands where a record element is expected"};
        }
        try {
            (this->*current.loader)(record, index);
        } catch (const ContentRecordReader::Problem& problem) {
            // The problem's node may lie deeper than the record, for example one policy of a bill,
            // which gives a closer line than the record's own.
            return ContentError{file, index + 1, id, document.LineOf(problem.node()), problem.what()};
        }
    }
    return std::nullopt;
}

void ContentManager::LoadIssue(pugi::xml_node record, int) {
    // C++ leaves the evaluation order of these arguments open, so when two fields are bad, either
    // one may be the one reported.
    const ContentRecordReader reader(record);
    _issueContent.emplace_back(reader.EnumAttribute<IssueType>("id"), reader.Element("name"),
                               reader.Element("description"), reader.Element("speech"));
}

void ContentManager::LoadWar(pugi::xml_node record, int) {
    const ContentRecordReader reader(record);
    // Wars are kept in file order, and of two sharing an id GetWar returns the first.
    _warContent.emplace_back(reader.Attribute("id"), reader.Element("description"));
}

void ContentManager::LoadNation(pugi::xml_node record, int) {
    const ContentRecordReader reader(record);
    std::string id = reader.Attribute("id");
    std::string name = reader.Element("name");
    // Checked before either insert, so `_nationIds` lists each key of `_nationContent` exactly
    // once.
    if (_nationContent.count(id) != 0) {
        reader.Fail("nation id '" + id + "' is already used by an earlier record");
    }
    // Copies `id` into the map, because the list on the next line takes the string itself.
    _nationContent.emplace(id, std::move(name));
    _nationIds.push_back(std::move(id));
}

void ContentManager::LoadSpeech(pugi::xml_node record, int index) {
    const ContentRecordReader reader(record);
    // The id is the record's position, so inserting or removing a speech shifts the ids of all
    // speeches after it.
    _speechContent.emplace_back(std::to_string(index), reader.EnumElement<IssueType>("issue"),
                                reader.EnumElement<SpeechContent::Answer>("answer"),
                                reader.Element("content"), reader.EnumElement<SpeechContent::Type>("type"));
}

void ContentManager::LoadSkit(pugi::xml_node record, int) {
    const ContentRecordReader reader(record);
    std::string id = reader.Element("id");
    std::vector<SkitContent::Dialog> dialogs;
    int position = 0;
    for (pugi::xml_node line :
         ContentRecordReader::Entries(reader.ElementNode("dialogs"), "line", "dialogs")) {
        const ContentRecordReader lineReader(line, "dialogs: line " + std::to_string(++position));
        dialogs.emplace_back(lineReader.EnumElement<SkitContent::Speaker>("speaker"),
                             lineReader.EnumElement<SkitContent::Image>("image"),
                             lineReader.Element("content"));
    }
    // Comes after the dialogs are read, so a faulty dialog line is reported ahead of a repeated
    // id.
    if (_skitContent.count(id) != 0) {
        reader.Fail("skit id '" + id + "' is already used by an earlier record");
    }
    // `id` is copied into the record, not moved: emplace builds the key after its arguments are
    // ready, and a moved-from string could leave that key empty.
    _skitContent.emplace(id, SkitContent(id, std::move(dialogs)));
}

void ContentManager::LoadBill(pugi::xml_node record, int) {
    const ContentRecordReader reader(record);
    std::string id = reader.Attribute("id");
    std::string title = reader.Element("title");
    const IssueType issue = reader.EnumElement<IssueType>("issue");
    const DepartmentType department = reader.EnumElement<DepartmentType>("department");
    std::vector<BillTaskContent::Policy> policies;
    int position = 0;
    for (pugi::xml_node policy :
         ContentRecordReader::Entries(reader.ElementNode("policies"), "policy", "policies")) {
        std::string context = "policies: policy " + std::to_string(++position);
        // Adds the id when there is one, as in "policies: policy 2 (id 'x')". A policy without an
        // id is still reported by position, when Attribute("id") fails below.
        if (const pugi::xml_attribute policyId = policy.attribute("id")) {
            context += std::string(" (id '") + policyId.value() + "')";
        }
        const ContentRecordReader policyReader(policy, context);
        policies.emplace_back(policyReader.Attribute("id"), policyReader.Element("text"),
                              policyReader.EnumElement<BillTaskContent::Policy::Type>("type"),
                              policyReader.OptionalElement("why"));
    }
    // Reached once every policy has been read, so a bill with one bad line is not stored at all.
    AddTask(std::make_unique<BillTaskContent>(std::move(id), std::move(title), issue, department,
                                              std::move(policies)));
}

void ContentManager::LoadDiplomacy(pugi::xml_node record, int) {
    const ContentRecordReader reader(record);
    // The whole task is built before AddTask runs, so a field that throws leaves no partly read
    // request behind.
    AddTask(std::make_unique<DiplomacyTaskContent>(
        reader.Attribute("id"), reader.Element("senderName"), reader.Element("senderLocation"),
        reader.Element("description"), reader.Element("dignitaryName"), reader.Element("dignitaryLocation"),
        reader.EnumElement<WarState>("warState"), reader.Flag("endWar"), reader.Flag("presidentOnly"),
        NewspaperContent(reader.Element("successHeadline"), reader.Element("successSubheader")),
        NewspaperContent(reader.Element("failHeadline"), reader.Element("failSubheader"))));
}

void ContentManager::LoadMilitary(pugi::xml_node record, int) {
    static constexpr const char* FORCE_ELEMENTS[] = {"armedForce1", "armedForce2", "armedForce3",
                                                     "armedForce4", "armedForce5"};
    const ContentRecordReader reader(record);
    std::string id = reader.Attribute("id");
    std::string description = reader.Element("description");
    const std::int32_t warTurn = reader.Integer("warTurn");
    std::vector<MilitaryTaskContent::ArmedForce> armedForces;
    for (const char* element : FORCE_ELEMENTS) {
        // All five elements must be present, and "None" marks an unused slot. With "None" in three
        // of them the task gets two forces, in element order.
        const std::string force = reader.Element(element);
        if (force != "None") {
            armedForces.push_back(reader.ToEnum<MilitaryTaskContent::ArmedForce>(force, "element", element));
        }
    }
    // The names read here are local copies of the record's text; both papers are then moved into
    // the task.
    NewspaperContent successPaper(reader.Element("successHeadline"), reader.Element("successSubheader"));
    NewspaperContent failPaper(reader.Element("failHeadline"), reader.Element("failSubheader"));
    AddTask(std::make_unique<MilitaryTaskContent>(std::move(id), std::move(description),
                                                  std::move(armedForces), warTurn, std::move(successPaper),
                                                  std::move(failPaper)));
}

void ContentManager::LoadHelp(pugi::xml_node record, int) {
    const ContentRecordReader reader(record);
    // Topics stay in file order, and GetHelp returns the first with a matching id.
    _helpContent.emplace_back(reader.Attribute("id"), reader.Element("title"), reader.Element("content"));
}
