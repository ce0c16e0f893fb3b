/*
 * Builds a Settings record from JSON text and refuses the text at its first problem. Read parses
 * the text, then ReadSettings walks the document through nested ObjectReaders, one for each JSON
 * object. They share one error string: once it is set, further reads do nothing, so the field
 * lists need no checks of their own. Each reader also notes the keys asked for, and Finish, which
 * must come after the last field, reports a key that nobody asked for. A missing key is no error
 * and leaves the default in place.
 */
#include "core/SettingsReader.h"

#include "platform/service/JsonText.h"
#include "platform/service/NumberText.h"
#include "util/Util.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

namespace {

using nlohmann::json;

// Reads the members of one JSON object into a record, remembering the first problem.
class ObjectReader {
public:
    // Keeps references to the node and the error string, so both must outlive the reader. The path
    // names this object in messages and is empty for the root. The error may already be set on
    // return, so callers check it before reading members.
    ObjectReader(const json& node, std::string path, std::string& error)
        : _node(node), _path(std::move(path)), _error(error) {
        if (_error.empty() && !_node.is_object()) {
            Fail(_path, "expected an object");
        }
    }

    // Whole numbers are accepted too. A number for which Limit gives no float is refused with the
    // bounds in the message, and out keeps its value.
    void Float(const char* key, float& out) {
        if (const json* value = Take(key)) {
            const std::optional<float> number =
                value->is_number() ? Platform::NumberText::Limit(value->get<double>()) : std::nullopt;
            if (!number) {
                Fail(Child(key), value->is_number() ? "expected " + Platform::NumberText::Bounded()
                                                    : std::string("expected a number"));
                return;
            }
            out = *number;
        }
    }

    void Int(const char* key, int& out) {
        if (const json* value = Take(key)) {
            // The range is checked before the conversion, since get<int> would narrow a large
            // number silently. A number written as 3.0 is refused, because the library holds it as
            // a float.
            if (!value->is_number_integer() || !FitsInt(*value)) {
                Fail(Child(key), "expected an integer");
                return;
            }
            out = value->get<int>();
        }
    }

    void Bool(const char* key, bool& out) {
        if (const json* value = Take(key)) {
            if (!value->is_boolean()) {
                Fail(Child(key), "expected true or false");
                return;
            }
            out = value->get<bool>();
        }
    }

    void String(const char* key, std::string& out) {
        if (const json* value = Take(key)) {
            if (!value->is_string()) {
                Fail(Child(key), "expected a string");
                return;
            }
            out = value->get<std::string>();
        }
    }

    // T needs a Utils::EnumNames specialization. A value of the wrong kind and an unknown name get
    // different messages, and the second quotes the name found.
    template <typename T>
    void Enum(const char* key, T& out) {
        if (const json* value = Take(key)) {
            if (!value->is_string()) {
                Fail(Child(key), "expected a name of " + std::string(Utils::EnumNames<T>::typeName));
                return;
            }
            const auto parsed = Utils::Util::TryParseEnum<T>(value->get<std::string>());
            if (!parsed) {
                Fail(Child(key), "\"" + value->get<std::string>() + "\" is not a name of " +
                                     std::string(Utils::EnumNames<T>::typeName));
                return;
            }
            out = *parsed;
        }
    }

    void Color(const char* key, Platform::Color& out) {
        if (const json* value = Take(key)) {
            // ParseColor writes to out only when the whole text is valid, so a bad colour leaves
            // the old one.
            if (!value->is_string() || !ParseColor(value->get<std::string>(), out)) {
                Fail(Child(key), "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            }
        }
    }

    // The callback runs only when the key is present, so an omitted group keeps all its defaults
    // and a partial one changes just the members it names. The child's own Finish catches unknown
    // keys inside the group.
    void Object(const char* key, const std::function<void(ObjectReader&)>& readMembers) {
        if (const json* value = Take(key)) {
            ObjectReader child(*value, Child(key), _error);
            if (_error.empty()) {
                readMembers(child);
                child.Finish();
            }
        }
    }

    // A given array replaces the old content, even when it is empty; an omitted one leaves the
    // vector as it was. Each item starts from the defaults of T, not from the item before it.
    template <typename T>
    void Array(const char* key, std::vector<T>& out, const std::function<void(ObjectReader&, T&)>& readItem) {
        if (const json* value = Take(key)) {
            if (!value->is_array()) {
                Fail(Child(key), "expected an array");
                return;
            }
            out.clear();
            for (std::size_t i = 0; i < value->size() && _error.empty(); ++i) {
                T item;
                // The index goes into the path, so a problem in a nested item is reported as, for
                // example, "turns[2].events[0].time".
                ObjectReader child((*value)[i], Child(key) + "[" + std::to_string(i) + "]", _error);
                if (_error.empty()) {
                    readItem(child, item);
                    child.Finish();
                }
                // An item that failed is still added, but the loop then stops and Read discards
                // the whole record.
                out.push_back(std::move(item));
            }
        }
    }

    // Reports the first member that no field asked for.
    void Finish() {
        if (!_error.empty()) {
            return;
        }
        // nlohmann::json keeps keys sorted, so with several unknown fields the one reported comes
        // first by name, not by position in the file.
        for (const auto& [key, value] : _node.items()) {
            if (!_taken.contains(key)) {
                Fail(Child(key.c_str()), "unknown field");
                return;
            }
        }
    }

private:
    // The single gate for reading a member. Null means either that the key is absent or that an
    // earlier problem stopped the read; the field methods leave their output alone in both cases.
    const json* Take(const char* key) {
        if (!_error.empty()) {
            return nullptr;
        }
        // Noted before the lookup, so _taken lists the keys the code knows, whether or not the
        // object has them.
        _taken.insert(key);
        const auto found = _node.find(key);
        return found == _node.end() ? nullptr : &*found;
    }

    std::string Child(const char* key) const { return _path.empty() ? key : _path + "." + key; }

    void Fail(const std::string& path, const std::string& problem) {
        // The first problem wins; a later one must not replace it.
        if (_error.empty()) {
            _error = (path.empty() ? std::string("(root)") : path) + ": " + problem;
        }
    }

    static bool FitsInt(const json& value) {
        // The library stores non-negative numbers as unsigned. Read as int64, 18446744073709551615
        // would turn into -1 and pass the range test below, so this case is compared unsigned.
        if (value.is_number_unsigned()) {
            return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
        }
        const auto number = value.get<std::int64_t>();
        return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    }

    static bool ParseColor(const std::string& text, Platform::Color& out) {
        // Seven characters are a hash and three channels, nine add alpha.
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
            return false;
        }
        // Alpha stays 1 when the text gives only three channels.
        float channels[4] = {1, 1, 1, 1};
        // Seven characters run i from 0 to 2, nine from 0 to 3. Channel i takes the characters at
        // 1 + 2i and 2 + 2i, so green (i = 1) is read from 3 and 4.
        for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            int channel = 0;
            for (std::size_t d = 1 + i * 2; d < 3 + i * 2; ++d) {
                const char c = text[d];
                int digit = 0;
                if (c >= '0' && c <= '9') {
                    digit = c - '0';
                } else if (c >= 'a' && c <= 'f') {
                    digit = c - 'a' + 10;
                } else if (c >= 'A' && c <= 'F') {
                    digit = c - 'A' + 10;
                } else {
                    return false;
                }
                // Two hex digits build one value: "80" gives 8 * 16 + 0 = 128, and the division
                // below makes that about 0.502.
                channel = channel * 16 + digit;
            }
            channels[i] = static_cast<float>(channel) / 255.0f;
        }
        // Assigned only here, after the last digit has passed, so a failure halfway leaves out
        // untouched.
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }

    const json& _node;
    std::string _path;
    // Shared with the parent and child readers, which is how a problem deep in the document stops
    // the reading at every level.
    std::string& _error;
    std::set<std::string> _taken;
};

// Serves the four task kinds, which have the same two fields in the file.
void ReadTask(ObjectReader& r, Settings::Tasks::Task& task) {
    r.Color("headerColor", task.headerColor);
    r.String("headerText", task.headerText);
}

void ReadEvent(ObjectReader& r, Settings::ScheduledEvent& event) {
    r.Enum("type", event.type);
    r.String("contentId", event.contentId);
    r.Float("time", event.time);
}

// Runs on a fresh Turn for each array item, so a turn that omits duration is untimed (-1) and does
// not inherit from the turn before.
void ReadTurn(ObjectReader& r, Settings::Turn& turn) {
    r.Enum("intermission", turn.intermission);
    r.Int("duration", turn.duration);
    r.Int("displayYear", turn.displayYear);
    r.Bool("enableApprovalDecay", turn.enableApprovalDecay);
    r.Object("buildings", [&](ObjectReader& b) {
        auto& v = turn.buildings;
        b.Bool("defense", v.defense);
        b.Bool("health", v.health);
        b.Bool("treasury", v.treasury);
        b.Bool("education", v.education);
        b.Bool("energy", v.energy);
        b.Bool("security", v.security);
        b.Bool("whiteHouse", v.whiteHouse);
        b.Bool("capitol", v.capitol);
        b.Bool("state", v.state);
        b.Bool("airport", v.airport);
    });
    r.Enum("congressType", turn.congressType);
    r.Object("hudOptions", [&](ObjectReader& h) {
        h.Bool("enableClock", turn.hudOptions.enableClock);
        h.Bool("enableSidebar", turn.hudOptions.enableSidebar);
        h.Bool("enableHelp", turn.hudOptions.enableHelp);
    });
    r.Bool("clearMailbox", turn.clearMailbox);
    r.Bool("clearQueue", turn.clearQueue);
    r.Array<Settings::ScheduledEvent>("events", turn.events, ReadEvent);
}

// The key strings are the file format: renaming one makes existing files fail with an unknown
// field. The order of the calls matters only for which of several problems is reported, as the
// first one met is kept.
void ReadSettings(ObjectReader& r, Settings& s) {
    r.Object("generalSettings", [&](ObjectReader& g) {
        auto& v = s.generalSettings;
        g.Float("buildingMusicVolume", v.buildingMusicVolume);
        g.Float("buildingMusicVolumeDuration", v.buildingMusicVolumeDuration);
        g.Float("approvalDecay", v.approvalDecay);
        g.Int("maxAgendaSupport", v.maxAgendaSupport);
        g.Int("maxApprovalRating", v.maxApprovalRating);
        g.Int("startApprovalRating", v.startApprovalRating);
        // A nested group inside generalSettings; a bad value here is reported as
        // "generalSettings.updatedBillDelay.min".
        g.Object("updatedBillDelay", [&](ObjectReader& m) {
            m.Int("min", v.updatedBillDelay.min);
            m.Int("max", v.updatedBillDelay.max);
        });
        g.Float("playerSpeed", v.playerSpeed);
        g.Int("numCongressOptions", v.numCongressOptions);
        g.Int("congressInviteDuration", v.congressInviteDuration);
        g.Float("flightDuration", v.flightDuration);
        g.Float("lowApprovalTutorialThreshold", v.lowApprovalTutorialThreshold);
        g.Float("zeroApprovalMessageThreshold", v.zeroApprovalMessageThreshold);
        g.Float("billAgendaChance", v.billAgendaChance);
        g.Float("queueMessageDistance", v.queueMessageDistance);
        g.Float("soLongApprovalThreshold", v.soLongApprovalThreshold);
    });
    r.Object("impactPointSettings", [&](ObjectReader& i) {
        auto& v = s.impactPointSettings;
        i.Int("approval", v.approval);
        i.Int("agenda", v.agenda);
        i.Int("agendaBonus", v.agendaBonus);
        i.Int("warBonusYear3", v.warBonusYear3);
        i.Int("warBonusYear4", v.warBonusYear4);
    });
    r.Object("intermissionSettings", [&](ObjectReader& i) {
        auto& v = s.intermissionSettings;
        i.Float("year3WarGood", v.year3WarGood);
        i.Int("year4WarGood", v.year4WarGood);
        i.Int("year4WarOk", v.year4WarOk);
        i.Float("year4AgendaGood", v.year4AgendaGood);
        i.Float("year4AgendaOk", v.year4AgendaOk);
        i.Float("year4ApprovalGood", v.year4ApprovalGood);
        i.Float("year4ApprovalOk", v.year4ApprovalOk);
    });
    r.Object("warSettings", [&](ObjectReader& w) {
        auto& v = s.warSettings;
        w.Int("endWarThreshold", v.endWarThreshold);
        w.Int("militaryCompleted", v.militaryCompleted);
        w.Int("militaryFailed", v.militaryFailed);
        w.Int("diplomacyCompletedPresident", v.diplomacyCompletedPresident);
        w.Int("diplomacyCompletedState", v.diplomacyCompletedState);
        w.Int("diplomacyFailed", v.diplomacyFailed);
    });
    r.Object("tasks", [&](ObjectReader& t) {
        auto& v = s.tasks;
        t.Int("reservedMilitarySlots", v.reservedMilitarySlots);
        t.Int("maxQueuedTasks", v.maxQueuedTasks);
        t.Float("militaryBillChance", v.militaryBillChance);
        t.Object("bill", [&](ObjectReader& k) { ReadTask(k, v.bill); });
        t.Object("peace", [&](ObjectReader& k) { ReadTask(k, v.peace); });
        t.Object("war", [&](ObjectReader& k) { ReadTask(k, v.war); });
        t.Object("military", [&](ObjectReader& k) { ReadTask(k, v.military); });
    });
    r.Object("agendaModifiers", [&](ObjectReader& a) {
        a.Int("speechCorrect", s.agendaModifiers.speechCorrect);
        a.Int("speechWrong", s.agendaModifiers.speechWrong);
    });
    r.Object("approvalModifiers", [&](ObjectReader& a) {
        auto& v = s.approvalModifiers;
        a.Object("bills", [&](ObjectReader& b) {
            b.Int("delegateSuccess", v.bills.delegateSuccess);
            b.Int("delegateFail", v.bills.delegateFail);
            b.Int("passAgendaRelated", v.bills.passAgendaRelated);
            b.Int("passGood", v.bills.passGood);
            b.Int("passBad", v.bills.passBad);
            b.Int("vetoGood", v.bills.vetoGood);
            b.Int("vetoBad", v.bills.vetoBad);
        });
        a.Object("diplomacy", [&](ObjectReader& d) {
            d.Int("delegateSuccessPresident", v.diplomacy.delegateSuccessPresident);
            d.Int("delegateSuccessState", v.diplomacy.delegateSuccessState);
            d.Int("delegateFail", v.diplomacy.delegateFail);
        });
        a.Object("military", [&](ObjectReader& m) {
            m.Int("militaryCompleted", v.military.militaryCompleted);
            m.Int("militaryFailed", v.military.militaryFailed);
        });
    });
    // Read last, so a problem in the groups above is reported before one in a turn.
    r.Array<Settings::Turn>("turns", s.turns, ReadTurn);
}

} // namespace

// Returns a full record or nothing, never a half-filled one. The error is cleared on entry and
// stays empty on success; on failure it starts with source, as in "<source>: turns[2].duration:
// expected an integer".
std::optional<Settings> SettingsReader::Read(std::string_view text, std::string_view source,
                                             std::string& error) {
    error.clear();
    // Collects the problem without the source name, because the readers treat a non-empty string
    // as a signal to stop; the name is put in front at the end.
    std::string problem;
    const std::optional<json> document = Platform::JsonText::Parse<json>(text, problem);
    if (!document) {
        error = std::string(source) + ": not valid JSON: " + problem;
        return std::nullopt;
    }
    Settings settings;
    ObjectReader root(*document, "", problem);
    // The root reader has already failed if the document is not an object, for example a bare
    // array.
    if (problem.empty()) {
        ReadSettings(root, settings);
        root.Finish();
    }
    if (!problem.empty()) {
        error = std::string(source) + ": " + problem;
        return std::nullopt;
    }
    return settings;
}

std::optional<Settings> SettingsReader::ReadFile(const std::string& path, std::string& error) {
    // Binary mode passes the bytes to the parser unchanged, without newline translation on
    // Windows.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot open the file";
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // The path doubles as the source name, so parse problems and open failures both begin with it.
    return Read(text.str(), path, error);
}
