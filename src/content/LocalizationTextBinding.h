#pragma once

#include "content/LocalizationKey.h"

#include <functional>
#include <string>

namespace Lanthorn::Localization {

class LocalizationManager;

// What a localized text label does, without the label: the text component owns one, hands it the
// label's setter and calls Start when it starts.
class LocalizationTextBinding {
public:
    using Label = std::function<void(const std::string& text)>;

    bool autoUpdate = true;
    LocalizationKey key;

    // Takes the label and looks for the manager (logging an error when there is none), then shows the
    // key's text once if `autoUpdate` is set.
    void Start(Label label);
    // Sets the label to the key's text, or to the manager's `missingKey` when the key is empty or
    // unknown. Does nothing without a manager, a loaded table or a label.
    void UpdateText();

private:
    LocalizationManager* _manager = nullptr;
    Label _text;
};

} // namespace Lanthorn::Localization
