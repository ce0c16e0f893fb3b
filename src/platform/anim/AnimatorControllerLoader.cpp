/*
 * Turns the XML text of an animator controller into an AnimatorController whose names are resolved
 * to indices, or into one error message that says where the problem is. Parse checks the XML and
 * its nesting depth, then a Parser walks the tree and fills the controller, using small helpers
 * that convert attribute text and reject unexpected markup. A problem met during the walk is
 * thrown through Fail, so the parsing methods return only accepted values and the first problem
 * ends the load. Parameters are read before clips and clips before layers, because later parts
 * look up earlier ones by name. LoadFile fetches the bytes and hands them to Parse.
 */
#include "platform/anim/AnimatorControllerLoader.h"

#include "platform/resource/XmlDepth.h"
#include "platform/service/NumberText.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace Platform {

namespace {

// Thrown inside the parser only; Parse turns it into an error value.
struct ParseError : std::runtime_error {
    ParseError(pugi::xml_node where, const std::string& what) : std::runtime_error(what), node(where) {}
    // A handle into the pugi document, not a copy. It can be used only while that document lives,
    // so Parse declares the document outside its try block and reads the node in the handler.
    pugi::xml_node node;
};

// Being noreturn lets functions such as ParseBool and StateIndex end in a Fail call without a
// return value after it.
[[noreturn]] void Fail(pugi::xml_node node, const std::string& what) {
    throw ParseError(node, what);
}

// Tests that the attribute exists, not that it has text: name="" passes and yields an empty
// string.
std::string Required(pugi::xml_node node, const char* attribute) {
    const pugi::xml_attribute found = node.attribute(attribute);
    if (!found) {
        Fail(node, std::string("missing attribute '") + attribute + "'");
    }
    return found.value();
}

// Fail throws when NumberText gives no value, so the dereference below is reached only with a
// parsed number. ParseInt works the same way.
float ParseFloat(pugi::xml_node node, const std::string& text) {
    const std::optional<float> value = NumberText::ParseFloat(text);
    if (!value) {
        Fail(node, "'" + text + "' is not " + NumberText::Wanted(text));
    }
    return *value;
}

int ParseInt(pugi::xml_node node, const std::string& text) {
    const std::optional<int> value = NumberText::ParseInt(text);
    if (!value) {
        Fail(node, "'" + text + "' is not an integer");
    }
    return *value;
}

// Matches the exact lower-case words only. "True", "1" and " true" all fail.
bool ParseBool(pugi::xml_node node, const std::string& text) {
    if (text == "true") {
        return true;
    }
    if (text == "false") {
        return false;
    }
    Fail(node, "'" + text + "' is neither true nor false");
}

// Splits on runs of whitespace, so leading, trailing and repeated blanks add no empty words. Text
// that is empty or blank gives an empty list, which ParseValue then rejects by its count.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    std::string word;
    while (stream >> word) {
        words.push_back(word);
    }
    return words;
}

// Reads two hex digits starting at `at` and scales them to 0..1: "80" is 128, and 128 / 255 is
// about 0.502. The caller must have checked the length of the text, because substr throws its own
// exception when `at` lies past the end.
float HexChannel(pugi::xml_node node, const std::string& text, std::size_t at) {
    const std::string pair = text.substr(at, 2);
    char* end = nullptr;
    const long value = std::strtol(pair.c_str(), &end, 16);
    // strtol alone is too lenient: it skips leading blanks and takes a sign, so "+5" and " 5"
    // would pass as numbers. The isxdigit tests refuse those, and the end test refuses "5g" and
    // "0x". The size test comes first so that pair[0] and pair[1] exist when they are read.
    if (pair.size() != 2 || *end != '\0' || !std::isxdigit(static_cast<unsigned char>(pair[0])) ||
        !std::isxdigit(static_cast<unsigned char>(pair[1]))) {
        Fail(node, "'" + text + "' is not a colour (#RRGGBB or #RRGGBBAA)");
    }
    return static_cast<float>(value) / 255.0f;
}

// The property decides how the text is read and which part of the value is filled: Sprite uses
// `text`, everything else uses `numbers`. A track must therefore know its property before any of
// its keys are parsed.
AnimatedValue ParseValue(pugi::xml_node node, AnimatedProperty property, const std::string& text) {
    AnimatedValue value;
    if (property == AnimatedProperty::Sprite) {
        value.text = text;
        return value;
    }
    if (property == AnimatedProperty::Active) {
        // Stored as a number, 1 for true and 0 for false.
        value.numbers[0] = ParseBool(node, text) ? 1.0f : 0.0f;
        return value;
    }
    if (property == AnimatedProperty::Color) {
        // The length is checked before any character is read, so text[0] and the pairs at 1, 3, 5
        // and 7 are all inside the string.
        if (text.size() != 7 && text.size() != 9) {
            Fail(node, "'" + text + "' is not a colour (#RRGGBB or #RRGGBBAA)");
        }
        if (text[0] != '#') {
            Fail(node, "'" + text + "' is not a colour (#RRGGBB or #RRGGBBAA)");
        }
        for (std::size_t i = 0; i < 3; ++i) {
            value.numbers[i] = HexChannel(node, text, 1 + 2 * i);
        }
        // Without an alpha pair the colour is opaque. "#FF8000" gives 1, 0.502, 0 and alpha 1,
        // while "#FF800040" gives alpha 64 / 255, about 0.251.
        value.numbers[3] = text.size() == 9 ? HexChannel(node, text, 7) : 1.0f;
        return value;
    }
    const std::vector<std::string> words = Words(text);
    const auto width = static_cast<std::size_t>(AnimatedPropertyWidth(property));
    // A scale may be written as one number, which is then repeated for each component: "2" means 2
    // on all of them. Other properties must give exactly as many numbers as their width.
    const bool uniformScale = property == AnimatedProperty::Scale && words.size() == 1;
    if (words.size() != width && !uniformScale) {
        Fail(node, "'" + text + "' needs " + std::to_string(width) + " number(s) for " +
                       AnimatedPropertyName(property));
    }
    for (std::size_t i = 0; i < width; ++i) {
        value.numbers[i] = ParseFloat(node, words[uniformScale ? 0 : i]);
    }
    return value;
}

// Looks at direct children only, and passes over text and other nodes that are not elements. The
// error names the child, so the reported line is that of the stray element. Callers rely on this
// check to narrow the names they must handle: their final else branches assume the last allowed
// kind.
void ExpectChildren(pugi::xml_node node, std::initializer_list<const char*> allowed) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        const bool known = std::any_of(allowed.begin(), allowed.end(),
                                       [&](const char* name) { return std::string(name) == child.name(); });
        if (!known) {
            Fail(child, "unexpected element");
        }
    }
}

// A misspelt attribute would otherwise be ignored and its default used without notice. An empty
// list means the element takes no attributes at all.
void ExpectAttributes(pugi::xml_node node, std::initializer_list<const char*> allowed) {
    for (pugi::xml_attribute attribute : node.attributes()) {
        const bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* name) {
            return std::string(name) == attribute.name();
        });
        if (!known) {
            Fail(node, std::string("unknown attribute '") + attribute.name() + "'");
        }
    }
}

// Converts a byte offset to a line counted from 1 by counting the newlines before it: offset 4 in
// "a\nb\nc" has two before it, so the result is 3. A negative offset means the position is unknown
// and gives 0, which Where leaves out of the message. Offsets past the end are clamped to the end.
int LineOf(const std::string& text, std::ptrdiff_t offset) {
    if (offset < 0) {
        return 0;
    }
    const auto end =
        text.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

// Fills the controller in place while walking the tree. If a method throws, the controller is left
// half filled, so the caller must drop it, as Parse does.
class Parser {
public:
    Parser(AnimatorController& controller, const std::string& text) : _c(controller), _text(text) {}

    void Root(pugi::xml_node root) {
        if (std::string(root.name()) != "animator") {
            Fail(root, "the root element must be <animator>");
        }
        ExpectChildren(root, {"parameters", "clip", "layer"});
        ExpectAttributes(root, {"name"});
        if (const auto name = root.attribute("name")) {
            // Replaces the name that Parse took from the file name. Without the attribute that
            // earlier name stays.
            _c.name = name.value();
        }
        // Three separate passes make the order of elements in the file irrelevant: a <layer> may
        // stand above the <clip> it uses. Several <parameters> blocks add to one shared list.
        for (pugi::xml_node parameters : root.children("parameters")) {
            Parameters(parameters);
        }
        for (pugi::xml_node clip : root.children("clip")) {
            Clip(clip);
        }
        for (pugi::xml_node layer : root.children("layer")) {
            Layer(layer);
        }
        if (_c.layers.empty()) {
            Fail(root, "a controller needs at least one <layer>");
        }
    }

private:
    // Keeps one rule that the rest depends on: parameterIndex maps each name to its position in
    // `parameters`. Conditions store that position, and playback uses it to index its value array.
    void Parameters(pugi::xml_node node) {
        ExpectChildren(node, {"bool", "int", "trigger"});
        ExpectAttributes(node, {});
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            ExpectAttributes(child, {"name", "default"});
            AnimatorParameter parameter;
            parameter.name = Required(child, "name");
            const std::string kind = child.name();
            const pugi::xml_attribute def = child.attribute("default");
            if (kind == "bool") {
                parameter.type = ParameterType::Bool;
                // Bools share the integer storage as 1 or 0, and a missing default means false.
                parameter.defaultValue = def ? (ParseBool(child, def.value()) ? 1 : 0) : 0;
            } else if (kind == "int") {
                parameter.type = ParameterType::Int;
                parameter.defaultValue = def ? ParseInt(child, def.value()) : 0;
            } else {
                parameter.type = ParameterType::Trigger;
                if (def) {
                    Fail(child, "a trigger has no default");
                }
            }
            // Must run before emplace, which leaves an existing entry alone: a second parameter of
            // the same name would be stored but could not be reached by name.
            if (_c.parameterIndex.count(parameter.name) != 0) {
                Fail(child, "parameter '" + parameter.name + "' is declared twice");
            }
            // The size before push_back is the index the new parameter is about to get. The name
            // is copied here, before the parameter is moved into the list.
            _c.parameterIndex.emplace(parameter.name, static_cast<int>(_c.parameters.size()));
            _c.parameters.push_back(std::move(parameter));
        }
    }

    // Names must be unique because State finds a clip by name and stops at the first match.
    void Clip(pugi::xml_node node) {
        ExpectChildren(node, {"track"});
        ExpectAttributes(node, {"name", "length"});
        AnimationClip clip;
        clip.name = Required(node, "name");
        for (const auto& existing : _c.clips) {
            if (existing.name == clip.name) {
                Fail(node, "clip '" + clip.name + "' is declared twice");
            }
        }
        for (pugi::xml_node trackNode : node.children("track")) {
            clip.tracks.push_back(Track(trackNode));
            // back() is valid because Track refuses a track without keys, and it is the latest key
            // because Track refuses decreasing times.
            clip.length = std::max(clip.length, clip.tracks.back().keys.back().time);
        }
        if (const auto length = node.attribute("length")) {
            const float authored = ParseFloat(node, length.value());
            // An authored length may add a hold after the last key but may not cut keys off. With
            // the last key at 1.2, a length of 1.5 is taken and a length of 1 is an error.
            if (authored < clip.length) {
                Fail(node, "length " + std::string(length.value()) + " is shorter than the clip's last key");
            }
            clip.length = authored;
        }
        _c.clips.push_back(std::move(clip));
    }

    AnimationTrack Track(pugi::xml_node node) {
        ExpectChildren(node, {"key"});
        ExpectAttributes(node, {"path", "property"});
        AnimationTrack track;
        // The path is optional: a missing attribute reads as an empty string in pugixml.
        track.path = node.attribute("path").value();
        const std::string propertyName = Required(node, "property");
        const auto property = ParseAnimatedProperty(propertyName);
        if (!property) {
            Fail(node, "unknown property '" + propertyName + "'");
        }
        track.property = *property;
        for (pugi::xml_node keyNode : node.children("key")) {
            ExpectAttributes(keyNode, {"time", "value", "ease"});
            Keyframe key;
            key.time = ParseFloat(keyNode, Required(keyNode, "time"));
            // Equal times are allowed, so two keys at 0.5 pass, while 0.5 followed by 0.4 fails.
            // Clip depends on this order when it takes the last key as the end of the track.
            if (key.time < 0 || (!track.keys.empty() && key.time < track.keys.back().time)) {
                Fail(keyNode, "key times must start at 0 or later and never decrease");
            }
            key.value = ParseValue(keyNode, track.property, Required(keyNode, "value"));
            // Without an ease attribute the key keeps the default easing of Keyframe.
            if (const auto ease = keyNode.attribute("ease")) {
                const auto easing = ParseEasing(ease.value());
                if (!easing) {
                    Fail(keyNode, "unknown easing '" + std::string(ease.value()) + "'");
                }
                key.easing = *easing;
            }
            track.keys.push_back(std::move(key));
        }
        if (track.keys.empty()) {
            Fail(node, "a track needs at least one <key>");
        }
        return track;
    }

    // Works in two passes over the states. The first collects the names, so that the second can
    // resolve transitions to states declared further down; with a single pass only backward
    // references would work.
    void Layer(pugi::xml_node node) {
        ExpectChildren(node, {"state", "any-state"});
        ExpectAttributes(node, {"name", "default"});
        AnimatorLayerData layer;
        layer.name = Required(node, "name");
        for (pugi::xml_node stateNode : node.children("state")) {
            AnimatorStateData state;
            state.name = Required(stateNode, "name");
            // Unique names within a layer make StateIndex unambiguous. The same name may appear in
            // different layers.
            for (const auto& existing : layer.states) {
                if (existing.name == state.name) {
                    Fail(stateNode,
                         "state '" + state.name + "' is declared twice in layer '" + layer.name + "'");
                }
            }
            layer.states.push_back(std::move(state));
        }
        if (layer.states.empty()) {
            Fail(node, "layer '" + layer.name + "' has no <state>");
        }
        if (const auto def = node.attribute("default")) {
            layer.defaultState = StateIndex(node, layer, def.value());
        }
        // Both passes visit the <state> children in document order, so the counter pairs each node
        // with the entry made for it. No state is added during this pass, so the reference handed
        // to State stays valid.
        std::size_t index = 0;
        for (pugi::xml_node stateNode : node.children("state")) {
            State(stateNode, layer, layer.states[index++]);
        }
        for (pugi::xml_node any : node.children("any-state")) {
            ExpectChildren(any, {"transition"});
            ExpectAttributes(any, {});
            for (pugi::xml_node transition : any.children("transition")) {
                // Transitions from several <any-state> blocks go into one list, in document order.
                layer.anyStateTransitions.push_back(Transition(transition, layer, true));
            }
        }
        _c.layers.push_back(std::move(layer));
    }

    // Fills an entry whose name Layer has already set. The layer is passed along only so that
    // transitions can look up their targets.
    void State(pugi::xml_node node, const AnimatorLayerData& layer, AnimatorStateData& state) {
        ExpectChildren(node, {"transition", "listener", "behaviour"});
        ExpectAttributes(node, {"name", "clip", "speed", "loop"});
        if (const auto clip = node.attribute("clip")) {
            const std::string clipName = clip.value();
            const auto found = std::find_if(_c.clips.begin(), _c.clips.end(),
                                            [&](const AnimationClip& c) { return c.name == clipName; });
            if (found == _c.clips.end()) {
                Fail(node, "unknown clip '" + clipName + "'");
            }
            // Clips are complete before any layer is read, so this index stays correct. A state
            // without a clip attribute keeps the default, and playback treats a negative index as
            // no clip.
            state.clip = static_cast<int>(found - _c.clips.begin());
        }
        if (const auto speed = node.attribute("speed")) {
            state.speed = ParseFloat(node, speed.value());
        }
        if (const auto loop = node.attribute("loop")) {
            state.loop = ParseBool(node, loop.value());
        }
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            const std::string kind = child.name();
            if (kind == "transition") {
                // Document order matters: playback takes the first transition that is allowed, so
                // earlier ones have priority.
                state.transitions.push_back(Transition(child, layer, false));
            } else {
                state.behaviours.push_back(Behaviour(child, kind == "listener"));
            }
        }
    }

    // Records what to create without creating it. An unknown type is not noticed here but in
    // AnimatorPlayback::setController, which logs it with the line stored here, since the XML is
    // gone by then.
    StateBehaviourSpec Behaviour(pugi::xml_node node, bool listener) {
        StateBehaviourSpec definition;
        definition.line = LineOf(_text, node.offset_debug());
        if (listener) {
            ExpectAttributes(node, {"name"});
            // <listener name="x"/> is shorthand for a behaviour of type "StateListener" with that
            // one attribute.
            definition.type = "StateListener";
            definition.attributes.emplace_back("name", Required(node, "name"));
        } else {
            definition.type = Required(node, "type");
        }
        for (pugi::xml_attribute attribute : node.attributes()) {
            // For a listener this loop adds nothing, as its name was added above. For a behaviour
            // each attribute except type is passed on as written, without checking its name.
            if (!listener && std::string(attribute.name()) != "type") {
                definition.attributes.emplace_back(attribute.name(), attribute.value());
            }
        }
        return definition;
    }

    // `fromAny` picks the rules: exit-time is allowed only on a state's own transitions, and
    // to-self only on any-state ones.
    AnimatorTransition Transition(pugi::xml_node node, const AnimatorLayerData& layer, bool fromAny) {
        ExpectChildren(node, {"bool", "int", "trigger"});
        ExpectAttributes(node, {"to", "exit-time", "to-self"});
        AnimatorTransition transition;
        transition.target = StateIndex(node, layer, Required(node, "to"));
        if (const auto exit = node.attribute("exit-time")) {
            if (fromAny) {
                Fail(node, "an any-state transition cannot have an exit time");
            }
            transition.exitTime = ParseFloat(node, exit.value());
        }
        if (const auto toSelf = node.attribute("to-self")) {
            if (!fromAny) {
                Fail(node, "to-self belongs on any-state transitions");
            }
            transition.toSelf = ParseBool(node, toSelf.value());
        }
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_element) {
                transition.conditions.push_back(Condition(child));
            }
        }
        // Tests whether an exit time is present, not its size, so exit-time="0" is enough.
        // Any-state transitions cannot have one and so need a condition; with none they would be
        // allowed whenever another state is current.
        if (transition.conditions.empty() && !transition.exitTime) {
            Fail(node, "a transition needs a condition or an exit time");
        }
        return transition;
    }

    // Several conditions on one transition must all hold, so a range is written as two: greater 2
    // and less 5 accept 3 and 4.
    TransitionCondition Condition(pugi::xml_node node) {
        const std::string kind = node.name();
        if (kind == "trigger") {
            ExpectAttributes(node, {"name"});
        } else if (kind == "bool") {
            ExpectAttributes(node, {"name", "equals"});
        } else {
            ExpectAttributes(node, {"name", "equals", "not-equal", "greater", "less"});
        }
        const std::string name = Required(node, "name");
        const auto index = _c.FindParameter(name);
        if (!index) {
            Fail(node, "unknown parameter '" + name + "'");
        }
        const ParameterType type = _c.parameters[static_cast<std::size_t>(*index)].type;
        const ParameterType wanted = kind == "bool"  ? ParameterType::Bool
                                     : kind == "int" ? ParameterType::Int
                                                     : ParameterType::Trigger;
        // Ensures that the element kind matches the declared type, so playback can compare plain
        // integers without checking types again.
        if (type != wanted) {
            Fail(node, "parameter '" + name + "' is not a " + kind);
        }
        TransitionCondition condition;
        condition.parameter = *index;
        if (kind == "trigger") {
            condition.mode = ConditionMode::TriggerSet;
        } else if (kind == "bool") {
            condition.mode = ConditionMode::BoolEquals;
            condition.value = ParseBool(node, Required(node, "equals")) ? 1 : 0;
        } else {
            static const std::pair<const char*, ConditionMode> kModes[] = {
                {"equals", ConditionMode::IntEquals},
                {"not-equal", ConditionMode::IntNotEqual},
                {"greater", ConditionMode::IntGreater},
                {"less", ConditionMode::IntLess}};
            // Goes through all four comparisons instead of stopping at the first, so that two on
            // one element are counted and refused along with none.
            int found = 0;
            for (const auto& [attribute, mode] : kModes) {
                if (const auto value = node.attribute(attribute)) {
                    condition.mode = mode;
                    condition.value = ParseInt(node, value.value());
                    ++found;
                }
            }
            if (found != 1) {
                Fail(node, "an int condition takes exactly one of equals, not-equal, greater, less");
            }
        }
        return condition;
    }

    // Returns the position in the layer, never a marker for "not found": an unknown name throws.
    // Layer must have collected all its state names before this is called.
    int StateIndex(pugi::xml_node node, const AnimatorLayerData& layer, const std::string& name) {
        for (std::size_t i = 0; i < layer.states.size(); ++i) {
            if (layer.states[i].name == name) {
                return static_cast<int>(i);
            }
        }
        Fail(node, "no state '" + name + "' in layer '" + layer.name + "'");
    }

    // Both references belong to Parse and must outlive the parser. The text is the original input,
    // kept for turning node offsets into lines.
    AnimatorController& _c;
    const std::string& _text;
};

// Builds the front of a message: "hero.xml:12: <state>: ", or "hero.xml: <animator>: " when the
// line is 0.
std::string Where(const std::string& file, int line, const std::string& element) {
    std::string where = file;
    if (line > 0) {
        where += ":" + std::to_string(line);
    }
    return where + ": <" + element + ">: ";
}

// Cuts the folder first, so a dot in a folder name does no harm, then drops only the last
// extension: "anim/hero.walk.xml" becomes "hero.walk".
std::string FileStem(const std::string& file) {
    const std::size_t slash = file.find_last_of("/\\");
    std::string stem = slash == std::string::npos ? file : file.substr(slash + 1);
    const std::size_t dot = stem.rfind('.');
    return dot == std::string::npos ? stem : stem.substr(0, dot);
}

} // namespace

AnimatorControllerResult AnimatorControllerLoader::Parse(const std::string& text, const std::string& file) {
    AnimatorControllerResult result;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        result.error = file + ":" + std::to_string(LineOf(text, parsed.offset)) + ": " + parsed.description();
        return result;
    }
    // Checked before the Parser starts, so a document nested too deeply is reported and never
    // walked.
    if (const pugi::xml_node deep = XmlDepth::FirstTooDeep(document)) {
        result.error =
            file + ":" + std::to_string(LineOf(text, deep.offset_debug())) + ": " + XmlDepth::Problem();
        return result;
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->file = file;
    controller->name = FileStem(file);
    // Everything is built in a local controller. The result receives it only after Root returns,
    // so a failed load has an error and a null controller.
    Parser parser(*controller, text);
    try {
        parser.Root(document.document_element());
    } catch (const ParseError& error) {
        // A null node has no name and no offset. The message then falls back to <animator> and
        // omits the line.
        const std::string element = error.node ? error.node.name() : "animator";
        result.error = Where(file, LineOf(text, error.node.offset_debug()), element) + error.what();
        return result;
    }
    result.controller = std::move(controller);
    return result;
}

AnimatorControllerResult AnimatorControllerLoader::LoadFile(const std::string& path) {
    // Binary mode keeps the bytes as they are in the file, with no newline conversion.
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        AnimatorControllerResult result;
        result.error = path + ": the file cannot be read";
        return result;
    }
    std::ostringstream text;
    // An empty file inserts nothing and reaches Parse as empty text, which comes back as an error.
    text << stream.rdbuf();
    return Parse(text.str(), path);
}

} // namespace Platform
