/*
 * Passes four kinds of pointer event on as events without arguments, discarding the pointer data.
 */
#include "util/PointerListeners.h"

using Platform::PointerEventType;

// These types must match the cases in OnPointer: a type accepted here without a case there would
// be taken and raise nothing.
bool PointerListeners::HandlesPointer(PointerEventType type) const {
    return type == PointerEventType::Down || type == PointerEventType::Up ||
           type == PointerEventType::Enter || type == PointerEventType::Exit;
}

void PointerListeners::OnPointer(PointerEventType type, const Platform::PointerEventData&) {
    switch (type) {
    case PointerEventType::Down:
        onDown.Raise();
        break;
    case PointerEventType::Up:
        onUp.Raise();
        break;
    case PointerEventType::Enter:
        onEnter.Raise();
        break;
    case PointerEventType::Exit:
        onExit.Raise();
        break;
    default:
        break;
    }
}
