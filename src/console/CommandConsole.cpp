/*
 * Runs text commands inside the game: typed text goes to CommandParserUtility, and its result or
 * error becomes lines in a scrolling list. Key events and log messages are only queued when they
 * arrive; Update drains both, logs first, and then carries out a scroll asked for in an earlier
 * frame. AddMessage is the way into the list for results and logs alike, and LateUpdate lays the
 * lines out again. Awake binds the nodes that showing, hiding and writing lines depend on, so it
 * has to run before them; Configure needs none of them.
 */
#include "console/CommandConsole.h"

#include "platform/resource/LayoutFields.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiInput.h"

#include <algorithm>
#include <variant>

namespace Lanthorn::Console {

namespace {

constexpr Platform::Color RESULT_COLOR{0.957f, 0.945f, 0.918f, 1}; // Marble

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text made only of blanks ends here, which keeps npos out of the arithmetic below.
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Byte offset after `count` UTF-8 characters from `from`, so a cut never splits a character.
std::size_t AdvanceCharacters(const std::string& text, std::size_t from, std::size_t count) {
    std::size_t at = from;
    for (std::size_t n = 0; n < count && at < text.size(); ++n) {
        ++at;
        // UTF-8 continuation bytes have the form 10xxxxxx. For "é" (C3 A9), the step above passes
        // C3 and this loop passes A9, so one character moves the offset by two bytes.
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
            ++at;
        }
    }
    return at;
}

const char* KindName(Platform::LogLevel level) {
    switch (level) {
    case Platform::LogLevel::Info:
        return "Log";
    case Platform::LogLevel::Warning:
        return "Warning";
    case Platform::LogLevel::Error:
        return "Error";
    }
    // Reached for a level outside the cases above, so OnLog still has a label to print.
    return "Log";
}

} // namespace

// _commandHistory is declared before _commands, so its default is already set when it is read
// here.
CommandConsole::CommandConsole() : _commands(std::make_unique<CommandParserUtility>(_commandHistory, true)) {}

// Hands each current value over as the field's default. Awake copies the print flags into the
// filter toggles once, so flags set here after Awake would not show on them.
void CommandConsole::Configure(const Platform::LayoutFields& fields) {
    const int history = fields.Int("commandHistory", _commandHistory);
    if (history != _commandHistory) {
        _commandHistory = history;
        // The new parser starts with the built-in commands and an empty history. Commands
        // registered earlier are gone, and references obtained from commands() no longer hold, so
        // register commands after this.
        _commands = std::make_unique<CommandParserUtility>(_commandHistory, true);
    }
    printLogs = fields.Bool("printLogs", printLogs);
    printWarnings = fields.Bool("printWarnings", printWarnings);
    printErrors = fields.Bool("printErrors", printErrors);
    doubleTapToggle = fields.Bool("doubleTapToggle", doubleTapToggle);
}

void CommandConsole::Awake() {
    _console = BindNode("Panel");
    _scrollRect = Bind<Platform::ScrollRect>("Panel/Results");
    _results = BindNode("Panel/Results/Content");
    _inputField = Bind<Platform::InputField>("Panel/Input");
    _submitButton = Bind<Platform::Button>("Panel/Submit");
    _toggleButton = BindOptional<Platform::Button>("Toggle");
    _clearButton = BindOptional<Platform::Button>("Panel/Clear");
    _submitClick = _submitButton->onClick.Subscribe([this] { Submit(); });
    if (_toggleButton != nullptr) {
        _toggleClick = _toggleButton->onClick.Subscribe([this] { OnToggleButton(); });
    }
    if (_clearButton != nullptr) {
        _clearClick = _clearButton->onClick.Subscribe([this] { Clear(); });
    }
    BindToggle("Panel/Filters/Logs", printLogs, _logsToggle);
    BindToggle("Panel/Filters/Warnings", printWarnings, _warningsToggle);
    BindToggle("Panel/Filters/Errors", printErrors, _errorsToggle);
    _input = engine().onInputEvent.Subscribe([this](const Platform::InputEvent& event) {
        if (const auto* key = std::get_if<Platform::KeyEvent>(&event); key != nullptr && key->down) {
            // A held toggle key would otherwise show and hide the panel over and over. Repeats of
            // other keys pass, so holding Up keeps walking the history.
            if (!(key->repeat && key->key == toggleKey)) {
                _keys.push_back(key->key);
            }
        }
    });
    // Log lines arrive from anywhere, even from inside a scene change; they join the list next update.
    _log = Platform::Log::onMessage().Subscribe(
        [this](Platform::LogLevel level, const std::string& message) { OnLog(level, message); });
    // Removes any lines the layout already holds under Content, so the list starts empty.
    Clear();
}

// Ties an optional filter toggle to its flag. Without the toggle, the flag keeps its configured
// value.
void CommandConsole::BindToggle(const char* path, bool& flag, Platform::Subscription& subscription) {
    auto* toggle = BindOptional<Platform::Toggle>(path);
    if (toggle == nullptr) {
        return;
    }
    toggle->SetIsOnWithoutNotify(flag);
    // The callback writes through a reference, so the flag must outlive the subscription; the
    // callers pass members of this console.
    subscription = toggle->onValueChanged.Subscribe([&flag](bool on) { flag = on; });
}

void CommandConsole::Start() {
    // Hides the panel directly rather than through Hide, so onHide is not raised at startup.
    _console->SetActive(false);
}

void CommandConsole::OnDestroy() {
    // Both callbacks capture this, so they are dropped before the console goes away.
    _log.Reset();
    _input.Reset();
}

bool CommandConsole::isShowing() const {
    return _console->activeSelf();
}

void CommandConsole::Update() {
    FlushLogs();
    // The queue is moved out first, so a key event raised while a key is handled waits for the
    // next update instead of changing the vector under the loop.
    auto keys = std::move(_keys);
    _keys.clear();
    for (Platform::Key key : keys) {
        OnKey(key);
    }
    // Waits for a later frame, so that LateUpdate has restacked the lines and the content height
    // is current. A request made in frame 10 is carried out in frame 11 at the earliest.
    if (_scrollPending && engine().time().frameCount() > _scrollFrame) {
        _scrollPending = false;
        if (!_scrollToBottom) {
            _scrollRect->setVerticalNormalizedPosition(1);
        } else if (_scrollRect->scrollableHeight() > 0) {
            _scrollRect->setVerticalNormalizedPosition(0);
        }
    }
}

void CommandConsole::LateUpdate() {
    Restack();
}

void CommandConsole::OnKey(Platform::Key key) {
    // Tested before isShowing, since this key must also work while the panel is hidden. Visibility
    // is checked per key, so keys queued behind a toggle in the same update meet the new state.
    if (key == toggleKey) {
        Toggle();
        return;
    }
    if (!isShowing()) {
        return;
    }
    switch (key) {
    case Platform::Key::Enter:
        Submit();
        break;
    case Platform::Key::Up:
        HistoryUp();
        break;
    case Platform::Key::Down:
        HistoryDown();
        break;
    case Platform::Key::Tab:
        Complete();
        break;
    default:
        break;
    }
}

void CommandConsole::Submit() {
    const std::string line = _inputField->text();
    _inputField->setText("");
    // Browsing starts afresh, because running the line can push it to the front of the history and
    // shift every index.
    _currentNode = -1;
    ExecuteCommand(line);
}

void CommandConsole::PutInput(const std::string& text) {
    _inputField->setText(text);
    if (_inputField->isActiveAndEnabled()) {
        _inputField->Focus();
    }
    // An empty selection at the end of the text puts the caret there, ready for more typing.
    _inputField->Select(text.size(), text.size());
}

// _currentNode is an index into the history, newest first, with -1 meaning not browsing. With
// three entries, repeated calls go to 0, 1 and 2, and further calls leave the input as it is.
void CommandConsole::HistoryUp() {
    const auto& history = _commands->history();
    const int size = static_cast<int>(history.size());
    if (_currentNode < 0) {
        if (size == 0) {
            return;
        }
        _currentNode = 0;
    } else if (_currentNode + 1 < size) {
        ++_currentNode;
    } else {
        return;
    }
    PutInput(*std::next(history.begin(), _currentNode));
}

void CommandConsole::HistoryDown() {
    if (_currentNode < 0) {
        return;
    }
    --_currentNode;
    const auto& history = _commands->history();
    // Stepping below the newest entry ends browsing with an empty input. The upper bound covers a
    // history that is now shorter than the index, as after Configure replaced the parser.
    if (_currentNode < 0 || _currentNode >= static_cast<int>(history.size())) {
        _currentNode = -1;
        PutInput("");
        return;
    }
    PutInput(*std::next(history.begin(), _currentNode));
}

// Matches the whole input as the start of a command name. One match fills it in; several are
// listed and the input is kept for more typing.
void CommandConsole::Complete() {
    const std::string input = _inputField->text();
    if (input.empty()) {
        return;
    }
    const std::vector<std::string> matches = _commands->FindCommandsStartWith(input);
    if (matches.size() == 1) {
        PutInput(matches.front());
    } else if (matches.size() > 1) {
        std::string message = "Matching commands:";
        for (const std::string& name : matches) {
            message += "\n" + name;
        }
        AddMessage(message);
        PutInput(input);
    } else if (_inputField->isActiveAndEnabled()) {
        _inputField->Focus();
    }
}

void CommandConsole::ExecuteCommand(const std::string& rawCommand) {
    // A blank line stops here, so it neither enters the history nor shows an error.
    if (Trim(rawCommand).empty()) {
        return;
    }
    const CommandParserUtility::Outcome outcome = _commands->TryParseCommand(rawCommand);
    if (outcome.succeeded) {
        // Echo stands in for the raw line so that secret arguments stay out of the list. The
        // failure branch shows only the message, not the line.
        AddMessage(">" + _commands->Echo(rawCommand) + "\n" + outcome.text);
    } else {
        AddMessage("Error executing command! " + outcome.text);
    }
}

void CommandConsole::AddMessage(const std::string& text) {
    // Logs raised while a command ran are older than its result, so they go in first. FlushLogs
    // calls back into this method, but it has emptied the queue by then, so the recursion stops.
    FlushLogs();
    std::size_t at = 0;
    // The body runs at least once, so empty text still adds a line. A text of 40000 characters
    // becomes lines of 16000, 16000 and 8000.
    do {
        const std::size_t end = AdvanceCharacters(text, at, MAX_TEXT_CHARS);
        AddLine(text.substr(at, end - at));
        at = end;
    } while (at < text.size());
    _scrollToBottom = true;
    _scrollPending = true;
    _scrollFrame = engine().time().frameCount();
}

void CommandConsole::AddLine(const std::string& text) {
    Platform::Node& line = _results->AddChild("Result");
    Platform::RectTransform& rect = line.rect();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.pivot = {0, 0};
    rect.position = {0, 0};
    rect.scale = {1, 1, 1};
    rect.size = {0, RESULT_FONT_SIZE * 1.25f};
    auto& label = line.AddComponent<Platform::Text>();
    label.setFontSize(RESULT_FONT_SIZE);
    label.setColor(RESULT_COLOR);
    label.setRaycastTarget(false);
    label.setText(text);
    Restack();
}

// Places the lines one after another, oldest first, and sizes the content to their total height,
// which decides how far the list can scroll.
void CommandConsole::Restack() {
    float y = 0;
    for (std::size_t i = 0; i < _results->childCount(); ++i) {
        Platform::Node& line = _results->child(i);
        // A destroyed line can still be among the children, and counting it would leave a gap.
        if (line.destroyPending()) {
            continue;
        }
        float height = 0;
        if (auto* label = line.GetComponent<Platform::Text>()) {
            height = label->preferredHeight();
            if (height <= 0) {
                // Estimates the height while the label reports none: text with two newlines counts
                // as three rows of 37.5, or 112.5.
                const auto breaks = std::count(label->text().begin(), label->text().end(), '\n');
                height = static_cast<float>(breaks + 1) * RESULT_FONT_SIZE * 1.25f;
            }
        }
        line.rect().position = {0, y};
        line.rect().size.y = height;
        y += height;
    }
    _results->rect().size.y = y;
}

std::vector<std::string> CommandConsole::messages() const {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < _results->childCount(); ++i) {
        const Platform::Node& line = _results->child(i);
        if (auto* label = line.GetComponent<Platform::Text>(); label != nullptr && !line.destroyPending()) {
            texts.push_back(label->text());
        }
    }
    return texts;
}

// Lines are only marked for destruction here, which is why Restack and messages skip pending ones.
// Queued logs are kept and appear afterwards.
void CommandConsole::Clear() {
    for (std::size_t i = 0; i < _results->childCount(); ++i) {
        _results->child(i).Destroy();
    }
    _scrollToBottom = false;
    _scrollPending = true;
    _scrollFrame = engine().time().frameCount();
}

void CommandConsole::Show() {
    // Views loaded into the same layer after the console would otherwise draw over it.
    if (Platform::Node* parent = node().parent()) {
        node().SetSiblingIndex(static_cast<int>(parent->childCount()));
    }
    _scrollToBottom = true;
    _scrollPending = true;
    _scrollFrame = engine().time().frameCount();
    _console->SetActive(true);
    if (_inputField->isActiveAndEnabled()) {
        _inputField->Focus();
    }
    // Raised last, so listeners find the panel active and the input already focused.
    onShow.Raise();
}

void CommandConsole::Hide() {
    // Gives up focus before the panel is deactivated, so typing does not keep going to a hidden
    // field.
    if (engine().input().focused() == _inputField) {
        engine().input().SetFocus(nullptr);
    }
    _inputField->setText("");
    _console->SetActive(false);
    onHide.Raise();
}

void CommandConsole::Toggle() {
    if (isShowing()) {
        Hide();
    } else {
        Show();
    }
}

void CommandConsole::OnToggleButton() {
    const double now = engine().time().time();
    // With doubleTapToggle, a tap counts only if it follows the previous one closely: taps at 10.0
    // and 10.2 seconds toggle on the second, taps at 10.0 and 10.3 do not.
    const bool act = !doubleTapToggle || now - _lastToggleTime <= DOUBLE_TAP_SECONDS;
    _lastToggleTime = now;
    if (act) {
        Toggle();
    }
}

// Filters and stamps the message on arrival, so changing a filter later affects neither queued nor
// listed lines.
void CommandConsole::OnLog(Platform::LogLevel level, const std::string& message) {
    const bool wanted = (level == Platform::LogLevel::Info && printLogs) ||
                        (level == Platform::LogLevel::Warning && printWarnings) ||
                        (level == Platform::LogLevel::Error && printErrors);
    if (!wanted) {
        return;
    }
    const Platform::LocalDateTime now = engine().time().localNow();
    _pendingLogs.push_back("[" + std::to_string(now.hour) + ":" + std::to_string(now.minute) + ":" +
                           std::to_string(now.second) + "] " + KindName(level) + ": " + message + "\n");
}

void CommandConsole::FlushLogs() {
    // Adding a message calls this method again; moving the queue out first keeps that call from
    // adding the same logs twice.
    auto logs = std::move(_pendingLogs);
    _pendingLogs.clear();
    for (const std::string& text : logs) {
        AddMessage(text);
    }
}

} // namespace Lanthorn::Console
