#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"
#include "platform/scene/NodeRef.h"

#include <string>

namespace Platform {

// Marks a screen for the keyboard. A modal scope (the default) keeps the focus inside it while it is
// shown, over everything drawn behind it; the focus comes back where it was when it closes. Escape
// presses the cancel node of the front-most scope that has one, as a click does.
// Layout, on a view's root: <FocusScope cancel="Panel/Back"/>, or modal="false" for a screen that
// shares the keyboard with the ones behind it (the HUD over the map). `shares="../../Buttons"` names
// controls outside the scope that stay in reach while it is shown (the HUD's buttons beside a paper
// being read); they come after the scope's own in Tab order.
class FocusScope : public Component {
    FT_COMPONENT(FocusScope)

public:
    bool modal() const { return _modal; }
    // The node Escape presses, or null when the scope has none or it is hidden.
    Node* cancel() const;
    // The node whose controls share the scope, or null when it has none or it is hidden.
    Node* shared() const;

    void Configure(const LayoutFields& fields) override;

protected:
    void Awake() override;

private:
    bool _modal = true;
    std::string _cancelPath;
    NodeRef _cancel;
    std::string _sharedPath;
    NodeRef _shared;
};

} // namespace Platform
