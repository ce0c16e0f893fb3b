/*
 * Hides the credits when the back button is clicked.
 */
#include "views/menu/CreditsView.h"

#include "platform/ui/Button.h"

void CreditsView::Awake() {
    _buttonBack = Bind<Platform::Button>("Back");
    _backClick = _buttonBack->onClick.Subscribe([this] { Hide(); });
}
