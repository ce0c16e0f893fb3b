/*
 * Puts the text for a key on a label through a manager looked up once, at Start; a manager created
 * later is not noticed.
 */
#include "content/LocalizationTextBinding.h"

#include "content/LocalizationManager.h"
#include "platform/service/Log.h"

#include <utility>

namespace Lanthorn::Localization {

void LocalizationTextBinding::Start(Label label) {
    _text = std::move(label);
    _manager = LocalizationManager::instance;
    if (!_manager) {
        Platform::Log::Error("LocalizationManager not found!");
    }
    if (autoUpdate) {
        UpdateText();
    }
}

void LocalizationTextBinding::UpdateText() {
    if (!_manager || !_manager->isInitialized() || !_text) {
        return;
    }
    // The empty key is tested separately because a table entry with id="" would make HasKey true.
    if (!key.value.empty() && _manager->HasKey(key)) {
        _text(*_manager->GetString(key));
    } else {
        _text(_manager->missingKey);
    }
}

} // namespace Lanthorn::Localization
