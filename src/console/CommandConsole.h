#pragma once

#include "console/CommandParserUtility.h"
#include "platform/event/Event.h"
#include "platform/event/Subscription.h"
#include "platform/input/InputEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"
#include "platform/service/Log.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Button;
class InputField;
class Node;
class ScrollRect;
class Toggle;
} // namespace Platform

namespace Lanthorn::Console {

// The in-game console panel: an input line over a scrolling list of results and echoed log lines.
// Keys (checked every frame): the toggle key shows or hides it; while it shows, Return submits, Up
// and Down browse the history, Tab completes a command name.
// Layout (Prefabs/CommandConsole): Panel, Panel/Results (ScrollRect with Content), Panel/Input,
// Panel/Submit; optional Panel/Clear, Toggle, Panel/Filters/{Logs,Warnings,Errors}.
class CommandConsole : public Platform::Component {
    FT_COMPONENT(CommandConsole)

public:
    static constexpr std::size_t MAX_TEXT_CHARS = 16000;
    static constexpr float RESULT_FONT_SIZE = 30;
    static constexpr float DOUBLE_TAP_SECONDS = 0.25f;

    CommandConsole();

    Platform::Event<> onShow;
    Platform::Event<> onHide;

    CommandParserUtility& commands() { return *_commands; }

    void ExecuteCommand(const std::string& rawCommand);
    // Appends the text as one or more result lines (a line holds at most MAX_TEXT_CHARS characters).
    void AddMessage(const std::string& text);
    void Clear();

    void Show();
    void Hide();
    void Toggle();
    bool isShowing() const;

    // The result lines' texts, oldest first.
    std::vector<std::string> messages() const;
    Platform::InputField* inputField() const { return _inputField; }
    Platform::Button* toggleButton() const { return _toggleButton; }

    bool printLogs = true;
    bool printWarnings = true;
    bool printErrors = true;
    bool doubleTapToggle = false;
    Platform::Key toggleKey = Platform::Key::Backquote;

    void Configure(const Platform::LayoutFields& fields) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnKey(Platform::Key key);
    void Submit();
    void HistoryUp();
    void HistoryDown();
    void Complete();
    void PutInput(const std::string& text);
    void OnToggleButton();
    void OnLog(Platform::LogLevel level, const std::string& message);
    void FlushLogs();
    void AddLine(const std::string& text);
    void Restack();
    void BindToggle(const char* path, bool& flag, Platform::Subscription& subscription);

    int _commandHistory = 100;
    std::unique_ptr<CommandParserUtility> _commands;
    Platform::Node* _console = nullptr;
    Platform::ScrollRect* _scrollRect = nullptr;
    Platform::Node* _results = nullptr;
    Platform::InputField* _inputField = nullptr;
    Platform::Button* _submitButton = nullptr;
    Platform::Button* _toggleButton = nullptr;
    Platform::Button* _clearButton = nullptr;

    int _currentNode = -1;
    double _lastToggleTime = 0;
    std::vector<Platform::Key> _keys;
    std::vector<std::string> _pendingLogs;
    std::uint64_t _scrollFrame = 0;
    bool _scrollToBottom = false;
    bool _scrollPending = false;

    Platform::Subscription _input;
    Platform::Subscription _log;
    Platform::Subscription _submitClick;
    Platform::Subscription _toggleClick;
    Platform::Subscription _clearClick;
    Platform::Subscription _logsToggle;
    Platform::Subscription _warningsToggle;
    Platform::Subscription _errorsToggle;
};

} // namespace Lanthorn::Console
