#pragma once

#include "platform/ui/Graphic.h"

namespace Platform {

class InputField;
class Text;

// Draws an input field's caret and selection over its text while the field has focus.
class InputCaret : public Graphic {
public:
    InputCaret(InputField& field, Text& label);

    Color selectionColor{0.24f, 0.44f, 0.66f, 0.35f};
    // Seconds per blink phase; the caret is shown for one phase and hidden for the next.
    float blinkPhase = 0.5f;

    void Draw(const DrawContext& context) override;
    void RestartBlink();

private:
    InputField& _field;
    Text& _label;
    double _blinkStart = 0;
};

} // namespace Platform
