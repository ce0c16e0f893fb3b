/*
 * Edits one line of UTF-8 text, with the caret and the selection anchor kept as byte offsets into
 * it. Keys and typed or pasted text arrive through OnKey and OnText, which act only while the
 * field is focused. An edit changes the text, lets Select place both offsets, and ends in Changed,
 * which refreshes the label before raising onValueChanged. Refresh copies the text, masked if
 * needed, to the label and switches the placeholder.
 */
#include "platform/ui/InputField.h"

#include "platform/input/Window.h"
#include "platform/resource/LayoutFields.h"
#include "platform/scene/Engine.h"
#include "platform/ui/InputCaret.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiInput.h"

#include <algorithm>

namespace Platform {

void InputField::Configure(const LayoutFields& fields) {
    Selectable::Configure(fields);
    _text = fields.String("text", _text);
    _password = fields.Bool("password", _password);
    _characterLimit = static_cast<std::size_t>(
        std::max(0, fields.Int("characterLimit", static_cast<int>(_characterLimit))));
    _textPath = fields.String("textNode", _textPath);
    _placeholderPath = fields.String("placeholder", _placeholderPath);
    _caret = _anchor = _text.size();
}

void InputField::Awake() {
    Selectable::Awake();
    _label = Bind<Text>(_textPath);
    if (!_placeholderPath.empty()) {
        _placeholder = BindNode(_placeholderPath)->ref();
    }
    _label->setWrap(false);
    _label->setRaycastTarget(false);
    // The caret shares the label's node and so the rectangle in which the text is aligned.
    _caretGraphic = &_label->node().AddComponent<InputCaret>(*this, *_label);
    Refresh();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (_focused) {
        engine().input().SetFocus(nullptr);
    }
}

void InputField::setText(std::string text) {
    // The limit counts characters, not bytes, so the cut is found by stepping over whole
    // characters: with a limit of 2, "aéb" is cut after 3 bytes.
    if (_characterLimit > 0 && TextLayout::CharacterCount(text) > _characterLimit) {
        std::size_t end = 0;
        for (std::size_t i = 0; i < _characterLimit; ++i) {
            end = TextLayout::NextCharacter(text, end);
        }
        text.resize(end);
    }
    _text = std::move(text);
    _caret = _anchor = _text.size();
    Refresh();
}

void InputField::setPassword(bool password) {
    _password = password;
    Refresh();
}

void InputField::Focus() {
    engine().input().SetFocus(this);
}

void InputField::Select(std::size_t anchor, std::size_t caret) {
    // Clamping keeps the later substr, erase and insert calls within the text.
    _anchor = std::min(anchor, _text.size());
    _caret = std::min(caret, _text.size());
    if (_caretGraphic != nullptr) {
        _caretGraphic->RestartBlink();
    }
}

std::string InputField::selectedText() const {
    const std::size_t from = std::min(_anchor, _caret);
    return _text.substr(from, std::max(_anchor, _caret) - from);
}

std::string InputField::DisplayText() const {
    if (!_password) {
        return _text;
    }
    std::string masked;
    for (std::size_t i = 0, n = TextLayout::CharacterCount(_text); i < n; ++i) {
        masked += MASK;
    }
    return masked;
}

std::size_t InputField::DisplayOffset(std::size_t textOffset) const {
    if (!_password) {
        return textOffset;
    }
    // Each character is shown as a mask of 3 bytes, so offset 3 in "aé", which follows 2
    // characters, becomes 6.
    return TextLayout::CharacterCount(_text.substr(0, textOffset)) * std::char_traits<char>::length(MASK);
}

bool InputField::CanFocus() const {
    return isActiveAndEnabled() && Selectable::CanFocus();
}

void InputField::OnFocus() {
    _focused = true;
    // Selecting everything lets the first typed character replace the old text.
    Select(0, _text.size());
    Refresh();
}

void InputField::OnBlur() {
    _focused = false;
    // The selection collapses onto the caret, and the state is settled before onEndEdit, so its
    // handlers see an unfocused field.
    _anchor = _caret;
    Refresh();
    onEndEdit.Raise(_text);
}

void InputField::MoveCaret(std::size_t to, bool extend) {
    Select(extend ? _anchor : to, to);
}

// Returns false when nothing is selected, which Backspace and Delete take as the cue to remove one
// character instead.
bool InputField::DeleteSelection() {
    if (_anchor == _caret) {
        return false;
    }
    const std::size_t from = std::min(_anchor, _caret);
    _text.erase(from, std::max(_anchor, _caret) - from);
    // An old offset may now lie past the end, so both move to where the gap closed.
    Select(from, from);
    return true;
}

void InputField::Insert(const std::string& utf8) {
    std::string clean;
    for (char c : utf8) {
        // The cast matters where char is signed: the bytes of multi-byte characters would be
        // negative and fail the test.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            clean += c; // single-line: control characters and newlines are dropped
        }
    }
    // The selection goes first so that its characters free room: with a limit of 5 and "ell"
    // selected in "hello", 2 characters remain and 3 may be inserted.
    DeleteSelection();
    if (_characterLimit > 0) {
        // The inner minimum keeps the unsigned subtraction from wrapping when the text is already
        // longer than the limit.
        const std::size_t room =
            _characterLimit - std::min(_characterLimit, TextLayout::CharacterCount(_text));
        std::size_t end = 0;
        for (std::size_t i = 0; i < room && end < clean.size(); ++i) {
            end = TextLayout::NextCharacter(clean, end);
        }
        clean.resize(std::min(end, clean.size()));
    }
    _text.insert(_caret, clean);
    Select(_caret + clean.size(), _caret + clean.size());
}

void InputField::Changed() {
    Refresh();
    onValueChanged.Raise(_text);
}

void InputField::OnText(const std::string& utf8) {
    if (!_focused) {
        return;
    }
    // Input that is filtered out or finds no room leaves the text equal, and then no change is
    // raised.
    const std::string before = _text;
    Insert(utf8);
    if (_text != before) {
        Changed();
    }
}

bool InputField::OnKey(const KeyEvent& key) {
    if (!_focused) {
        return false;
    }
    const bool shift = key.modifiers.shift;
    const bool control = key.modifiers.control;
    Window* window = engine().window();
    switch (key.key) {
    case Key::Left:
        // Without Shift, an arrow first collapses the selection to its edge on that side instead
        // of stepping from the caret.
        if (_anchor != _caret && !shift) {
            MoveCaret(std::min(_anchor, _caret), false);
        } else {
            MoveCaret(TextLayout::PreviousCharacter(_text, _caret), shift);
        }
        return true;
    case Key::Right:
        if (_anchor != _caret && !shift) {
            MoveCaret(std::max(_anchor, _caret), false);
        } else {
            MoveCaret(TextLayout::NextCharacter(_text, _caret), shift);
        }
        return true;
    case Key::Home:
    case Key::Up:
        MoveCaret(0, shift);
        return true;
    case Key::End:
    case Key::Down:
        MoveCaret(_text.size(), shift);
        return true;
    case Key::Backspace:
        if (!DeleteSelection() && _caret > 0) {
            const std::size_t from = TextLayout::PreviousCharacter(_text, _caret);
            _text.erase(from, _caret - from);
            Select(from, from);
        }
        Changed();
        return true;
    case Key::Delete:
        if (!DeleteSelection() && _caret < _text.size()) {
            _text.erase(_caret, TextLayout::NextCharacter(_text, _caret) - _caret);
            Select(_caret, _caret);
        }
        Changed();
        return true;
    case Key::A:
        if (control) {
            Select(0, _text.size());
        }
        return control;
    case Key::C:
    case Key::X:
        if (!control) {
            return false;
        }
        // A password never leaves the field through the clipboard.
        if (!_password && window != nullptr && _anchor != _caret) {
            window->SetClipboardText(selectedText());
            if (key.key == Key::X && DeleteSelection()) {
                Changed();
            }
        }
        return true;
    case Key::V:
        if (control && window != nullptr) {
            // Pasting through OnText gives it the same filter, limit and change check as typing.
            OnText(window->GetClipboardText());
        }
        return control;
    case Key::Enter:
        onSubmit.Raise(_text);
        return true;
    default:
        return false;
    }
}

void InputField::Refresh() {
    if (!awoken()) {
        return; // Awake refreshes
    }
    _label->setText(DisplayText());
    if (Node* placeholder = _placeholder.get()) {
        // Focus hides the placeholder even while the text is empty, which is why OnFocus and
        // OnBlur refresh too.
        placeholder->SetActive(_text.empty() && !_focused);
    }
}

} // namespace Platform
