/*
 * Signs the player in, or lets them skip it, and then leads on to the title menu. The mobile
 * container has two pages: the first offers the choice, the second takes name and password.
 * Continue sends these to the WebManager, whose answer arrives later in OnLoginSuccess or
 * OnSignInRefused. The buttons of the second page are locked while that answer is pending. The
 * desktop container passes login and registration to the hosting page instead.
 */
#include "views/menu/LoginView.h"

#include "online/WebManager.h"
#include "platform/scene/Node.h"
#include "platform/service/HostPage.h"
#include "platform/service/Log.h"
#include "platform/service/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/view/ViewManager.h"
#include "views/menu/TitleMenuView.h"

void LoginView::Awake() {
    MobileContainer& m = _mobileLogin;
    m.container = BindNode("Mobile");
    m.state1 = BindNode("Mobile/State1");
    m.buttonLogin = Bind<Platform::Button>("Mobile/State1/Panel/Buttons/Login");
    m.buttonNoThanks = Bind<Platform::Button>("Mobile/State1/Panel/Buttons/NoThanks");
    m.state2 = BindNode("Mobile/State2");
    m.userField = Bind<Platform::InputField>("Mobile/State2/Panel/UserField");
    m.passField = Bind<Platform::InputField>("Mobile/State2/Panel/PassField");
    m.buttonContinue = Bind<Platform::Button>("Mobile/State2/Panel/Buttons/Continue");
    m.buttonCancel = Bind<Platform::Button>("Mobile/State2/Panel/Buttons/Cancel");
    m.errorMessage = BindNode("Mobile/State2/Panel/Messages/Error");
    m.unverifiedMessage = BindNode("Mobile/State2/Panel/Messages/Unverified");
    m.helpMessage = BindNode("Mobile/State2/Panel/Messages/Help");

    DesktopContainer& d = _desktopLogin;
    d.container = BindNode("Desktop");
    d.buttonLogin = Bind<Platform::Button>("Desktop/Panel/Buttons/Login");
    d.buttonRegister = Bind<Platform::Button>("Desktop/Panel/Buttons/Register");
    d.buttonNoThanks = Bind<Platform::Button>("Desktop/Panel/NoThanks");

    // Keeps the click subscriptions in _subscriptions, so the handlers stay connected after Awake
    // returns.
    const auto on = [this](Platform::Button* button, auto handler) {
        _subscriptions.push_back(button->onClick.Subscribe(handler));
    };
    on(m.buttonLogin, [this] { OpenSignIn(); });
    on(m.buttonCancel, [this] { BackToFirstPage(); });
    on(m.buttonContinue, [this] { Continue(); });
    on(m.buttonNoThanks, [this] { NoThanks(); });
    on(d.buttonNoThanks, [this] { NoThanks(); });
    on(d.buttonLogin, [] { CallPage("goToLogin"); });
    on(d.buttonRegister, [] { CallPage("goToRegister"); });
    // Enter in the password field signs in, as the continue button does.
    _subscriptions.push_back(m.passField->onSubmit.Subscribe([this](const std::string&) {
        // Enter does not go through the button, so the lock has to be tested here; otherwise it
        // could send a second login while the first is pending.
        if (_mobileLogin.buttonContinue->IsInteractable()) {
            Continue();
        }
    }));
    _subscriptions.push_back(
        m.userField->onSubmit.Subscribe([this](const std::string&) { _mobileLogin.passField->Focus(); }));
}

// A successful showing starts on the first mobile page, whichever page was open when the view was
// hidden.
bool LoginView::Show() {
    if (!BaseView::Show()) {
        return false;
    }
    _mobileLogin.container->SetActive(true);
    _mobileLogin.state1->SetActive(true);
    _mobileLogin.state2->SetActive(false);
    _desktopLogin.container->SetActive(false);
    return true;
}

// Empties both fields and shows the help text alone, so nothing typed or reported in an earlier
// try is left on the page.
void LoginView::OpenSignIn() {
    MobileContainer& m = _mobileLogin;
    m.state1->SetActive(false);
    m.state2->SetActive(true);
    m.helpMessage->SetActive(true);
    m.errorMessage->SetActive(false);
    m.unverifiedMessage->SetActive(false);
    m.userField->setText("");
    m.userField->Focus();
    m.passField->setText("");
}

// Leaves the typed text in place, as OpenSignIn clears it on the next visit.
void LoginView::BackToFirstPage() {
    _mobileLogin.state2->SetActive(false);
    _mobileLogin.state1->SetActive(true);
    SetSignInUsable(true);
}

void LoginView::Continue() {
    MobileContainer& m = _mobileLogin;
    // Locked before the request goes out, cancel included, so the player can neither send it twice
    // nor leave the page while it runs.
    SetSignInUsable(false);
    WebManager* web = WebManager::instance;
    if (web == nullptr) {
        // Handled like a refused login, which also unlocks the buttons again.
        Platform::Log::Error("LoginView: no WebManager to sign in with!");
        OnSignInRefused(m.errorMessage);
        return;
    }
    const std::string username = m.userField->text();
    const std::string password = m.passField->text();
    web->Login(username, password, WhileAlive([this] { OnLoginSuccess(); }),
               WhileAlive([this] { OnSignInRefused(_mobileLogin.errorMessage); }));
}

void LoginView::OnLoginSuccess() {
    WebManager* web = WebManager::instance;
    // The password is cleared whether or not the account turns out to be verified.
    _mobileLogin.passField->setText("");
    if (web->isVerified()) {
        Hide();
        const auto showMenu = WhileAlive([this] { ShowTitleMenu(); });
        // The same callback serves both outcomes, so a failure to register stats does not keep the
        // player from the menu.
        web->RegisterStats(showMenu, showMenu);
        return;
    }
    // An unverified sign-in is not remembered: a fresh connection leaves the player signed out.
    web->Disconnect();
    // Both outcomes of the new connection lead to the unverified message, and the buttons stay
    // locked until one of them arrives.
    const auto refuse = WhileAlive([this] { OnSignInRefused(_mobileLogin.unverifiedMessage); });
    web->Connect(refuse, refuse);
}

// Expects one of the two message nodes and shows it by comparing pointers: given
// unverifiedMessage, the error goes off and the unverified text on. The user name stays, so only
// the password has to be typed again.
void LoginView::OnSignInRefused(Platform::Node* shown) {
    MobileContainer& m = _mobileLogin;
    SetSignInUsable(true);
    m.passField->setText("");
    m.helpMessage->SetActive(false);
    m.errorMessage->SetActive(shown == m.errorMessage);
    m.unverifiedMessage->SetActive(shown == m.unverifiedMessage);
}

void LoginView::SetSignInUsable(bool usable) {
    _mobileLogin.buttonContinue->setInteractable(usable);
    _mobileLogin.buttonCancel->setInteractable(usable);
}

void LoginView::NoThanks() {
    Hide();
    ShowTitleMenu();
}

// Callers hide this view first, so when the menu is not loaded the log entry is the only sign of
// it.
void LoginView::ShowTitleMenu() {
    auto* menu = Platform::ViewManager::instance != nullptr
                     ? Platform::ViewManager::instance->GetView<TitleMenuView>()
                     : nullptr;
    if (menu == nullptr) {
        Platform::Log::Error("LoginView: TitleMenuView is not loaded!");
        return;
    }
    menu->Show(true);
}

// Does nothing where no host page is available, so the desktop buttons then have no effect.
void LoginView::CallPage(const char* function) {
    if (Platform::HostPage* page = Platform::Services::current().hostPage) {
        page->Call(function, {""});
    }
}
