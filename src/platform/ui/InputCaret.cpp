#include "platform/ui/InputCaret.h"

#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Platform {

InputCaret::InputCaret(InputField& field, Text& label) : _field(field), _label(label) {
    // It covers the label's node and would otherwise catch pointer hits there.
    setRaycastTarget(false);
    setColor(label.color());
}

void InputCaret::RestartBlink() {
    _blinkStart = engine().time().time();
}

void InputCaret::Draw(const DrawContext& context) {
    if (!_field.isFocused()) {
        return;
    }
    // The measurements below read the label's laid-out lines, so the layout must be current first.
    _label.Layout(context.renderer, context.resources, context.pixelScale);
    const float lineHeight = _label.lineHeight();
    const float top = context.rect.y + _label.FirstLineTop(context.rect.height);
    const float start = context.rect.x + _label.LineStart(0, context.rect.width);
    const float caretX =
        start + _label.OffsetInLine(context.renderer, 0, _field.DisplayOffset(_field.caret()));
    if (_field.selectionAnchor() != _field.caret()) {
        const float anchorX =
            start + _label.OffsetInLine(context.renderer, 0, _field.DisplayOffset(_field.selectionAnchor()));
        const float left = std::min(anchorX, caretX);
        Color selection = selectionColor;
        selection.a *= context.alpha;
        context.renderer.FillRect(context.transform * Transform2D::Translation({left, top}),
                                  {std::fabs(caretX - anchorX), lineHeight}, selection);
    }
    const double elapsed = engine().time().time() - _blinkStart;
    // With a phase of 0.5, the caret shows at 0.3 seconds and is hidden at 0.7; the selection is
    // already drawn and does not blink.
    if (std::fmod(elapsed, 2.0 * blinkPhase) >= blinkPhase) {
        return;
    }
    const float width = std::max(2.0f, lineHeight / 16);
    context.renderer.FillRect(context.transform * Transform2D::Translation({caretX - width / 2, top}),
                              {width, lineHeight}, DrawColor(context.alpha));
}

} // namespace Platform
