/*
 * Connects a localization binding to the Text component on the same node, taking its key and
 * update flag from the layout.
 */
#include "content/LocalizationText.h"

#include "platform/resource/LayoutFields.h"
#include "platform/ui/Text.h"

namespace Lanthorn::Localization {

void LocalizationText::Configure(const Platform::LayoutFields& fields) {
    _binding.key.value = fields.String("key", _binding.key.value);
    _binding.autoUpdate = fields.Bool("autoUpdate", _binding.autoUpdate);
}

void LocalizationText::Start() {
    _text = GetComponent<Platform::Text>();
    // Without a Text the label stays an empty function, which UpdateText tests for.
    LocalizationTextBinding::Label label;
    if (_text != nullptr) {
        label = [text = _text](const std::string& value) { text->setText(value); };
    }
    _binding.Start(std::move(label));
}

} // namespace Lanthorn::Localization
