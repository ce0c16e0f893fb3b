#pragma once

#include "content/LocalizationTextBinding.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

namespace Platform {
class Text;
}

namespace Lanthorn::Localization {

// Shows the text of one localization key on the text label of its node.
// Layout: <LocalizationText key="Loading_Text" autoUpdate="true"/>.
class LocalizationText : public Platform::Component {
    FT_COMPONENT(LocalizationText)

public:
    bool autoUpdate() const { return _binding.autoUpdate; }
    void setAutoUpdate(bool value) { _binding.autoUpdate = value; }
    const LocalizationKey& key() const { return _binding.key; }
    void setKey(LocalizationKey key) { _binding.key = std::move(key); }

    // Shows the key's text again, or the missing-key text.
    void UpdateText() { _binding.UpdateText(); }

    void Configure(const Platform::LayoutFields& fields) override;

protected:
    void Start() override;

private:
    LocalizationTextBinding _binding;
    Platform::Text* _text = nullptr;
};

} // namespace Lanthorn::Localization
