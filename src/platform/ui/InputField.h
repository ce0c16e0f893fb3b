#pragma once

#include "platform/event/Event.h"
#include "platform/scene/ComponentName.h"
#include "platform/ui/Selectable.h"

#include <cstddef>
#include <string>

namespace Platform {

class InputCaret;
class Text;

// A single-line text entry. It shows its text through a Text child (masked in password mode) and a
// placeholder while empty; pressing it focuses it, typing edits at the caret, Shift with the arrows,
// Home and End selects, Ctrl+A/C/X/V select all, copy, cut and paste, Enter submits, Tab moves on and
// Escape is left to the screen (it backs out).
class InputField : public Selectable {
    FT_COMPONENT(InputField)

public:
    const std::string& text() const { return _text; }
    // Sets the text without raising onValueChanged; the caret moves to the end.
    void setText(std::string text);
    bool password() const { return _password; }
    void setPassword(bool password);
    // Characters allowed at most; 0 means no limit.
    std::size_t characterLimit() const { return _characterLimit; }
    void setCharacterLimit(std::size_t limit) { _characterLimit = limit; }

    bool isFocused() const { return _focused; }
    void Focus();
    // Caret and selection as byte offsets into text(); the selection runs between anchor and caret.
    std::size_t caret() const { return _caret; }
    std::size_t selectionAnchor() const { return _anchor; }
    void Select(std::size_t anchor, std::size_t caret);
    std::string selectedText() const;

    // What the Text child shows: the text, or one mask character per character in password mode.
    std::string DisplayText() const;
    // The byte offset in DisplayText() that matches a byte offset in text().
    std::size_t DisplayOffset(std::size_t textOffset) const;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onSubmit;
    Event<const std::string&> onEndEdit;

    // Focusable
    bool CanFocus() const override;
    void OnFocus() override;
    void OnBlur() override;
    bool OnKey(const KeyEvent& key) override;
    void OnText(const std::string& utf8) override;
    bool WantsTextInput() const override { return true; }

    void Configure(const LayoutFields& fields) override;

    static constexpr const char* MASK = "\xE2\x80\xA2";

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Insert(const std::string& utf8);
    bool DeleteSelection();
    void MoveCaret(std::size_t to, bool extend);
    void Changed();
    void Refresh();

    std::string _text;
    bool _password = false;
    std::size_t _characterLimit = 0;
    std::string _textPath = "Text";
    std::string _placeholderPath;
    Text* _label = nullptr;
    NodeRef _placeholder;
    InputCaret* _caretGraphic = nullptr;
    bool _focused = false;
    std::size_t _caret = 0;
    std::size_t _anchor = 0;
};

} // namespace Platform
