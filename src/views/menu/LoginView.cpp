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

namespace {

void SetActive(Platform::Node* node, bool active) {
    if (node != nullptr) {
        node->SetActive(active);
    }
}

} // namespace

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

    const auto on = [this](Platform::Button* button, auto handler) {
        if (button != nullptr) {
            _subscriptions.push_back(button->onClick.Subscribe(handler));
        }
    };
    on(m.buttonLogin, [this] { OpenSignIn(); });
    on(m.buttonCancel, [this] { BackToFirstPage(); });
    on(m.buttonContinue, [this] { Continue(); });
    on(m.buttonNoThanks, [this] { NoThanks(); });
    on(d.buttonNoThanks, [this] { NoThanks(); });
    on(d.buttonLogin, [] { CallPage("goToLogin"); });
    on(d.buttonRegister, [] { CallPage("goToRegister"); });
    // Enter in the password field signs in, as the continue button does.
    if (m.passField != nullptr) {
        _subscriptions.push_back(m.passField->onSubmit.Subscribe([this](const std::string&) {
            if (_mobileLogin.buttonContinue != nullptr && _mobileLogin.buttonContinue->IsInteractable()) {
                Continue();
            }
        }));
    }
    if (m.userField != nullptr && m.passField != nullptr) {
        _subscriptions.push_back(
            m.userField->onSubmit.Subscribe([this](const std::string&) { _mobileLogin.passField->Focus(); }));
    }
}

bool LoginView::Show() {
    if (!BaseView::Show()) {
        return false;
    }
    SetActive(_mobileLogin.container, true);
    SetActive(_mobileLogin.state1, true);
    SetActive(_mobileLogin.state2, false);
    SetActive(_desktopLogin.container, false);
    return true;
}

void LoginView::OpenSignIn() {
    MobileContainer& m = _mobileLogin;
    SetActive(m.state1, false);
    SetActive(m.state2, true);
    SetActive(m.helpMessage, true);
    SetActive(m.errorMessage, false);
    SetActive(m.unverifiedMessage, false);
    if (m.userField != nullptr) {
        m.userField->setText("");
        m.userField->Focus();
    }
    if (m.passField != nullptr) {
        m.passField->setText("");
    }
}

void LoginView::BackToFirstPage() {
    SetActive(_mobileLogin.state2, false);
    SetActive(_mobileLogin.state1, true);
    SetSignInUsable(true);
}

void LoginView::Continue() {
    MobileContainer& m = _mobileLogin;
    SetSignInUsable(false);
    WebManager* web = WebManager::instance;
    if (web == nullptr) {
        Platform::Log::Error("LoginView: no WebManager to sign in with!");
        OnSignInRefused(m.errorMessage);
        return;
    }
    const std::string username = m.userField != nullptr ? m.userField->text() : std::string();
    const std::string password = m.passField != nullptr ? m.passField->text() : std::string();
    const Platform::NodeRef self = node().ref();
    web->Login(
        username, password,
        [this, self] {
            if (self) {
                OnLoginSuccess();
            }
        },
        [this, self] {
            if (self) {
                OnSignInRefused(_mobileLogin.errorMessage);
            }
        });
}

void LoginView::OnLoginSuccess() {
    WebManager* web = WebManager::instance;
    const Platform::NodeRef self = node().ref();
    if (_mobileLogin.passField != nullptr) {
        _mobileLogin.passField->setText("");
    }
    if (web->isVerified()) {
        Hide();
        const auto showMenu = [this, self] {
            if (self) {
                ShowTitleMenu();
            }
        };
        web->RegisterStats(showMenu, showMenu);
        return;
    }
    // An unverified sign-in is not remembered: a fresh connection leaves the player signed out.
    web->Disconnect();
    const auto refuse = [this, self] {
        if (self) {
            OnSignInRefused(_mobileLogin.unverifiedMessage);
        }
    };
    web->Connect(refuse, refuse);
}

void LoginView::OnSignInRefused(Platform::Node* shown) {
    MobileContainer& m = _mobileLogin;
    SetSignInUsable(true);
    if (m.passField != nullptr) {
        m.passField->setText("");
    }
    SetActive(m.helpMessage, false);
    SetActive(m.errorMessage, shown == m.errorMessage);
    SetActive(m.unverifiedMessage, shown == m.unverifiedMessage);
}

void LoginView::SetSignInUsable(bool usable) {
    if (_mobileLogin.buttonContinue != nullptr) {
        _mobileLogin.buttonContinue->setInteractable(usable);
    }
    if (_mobileLogin.buttonCancel != nullptr) {
        _mobileLogin.buttonCancel->setInteractable(usable);
    }
}

void LoginView::NoThanks() {
    Hide();
    ShowTitleMenu();
}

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

void LoginView::CallPage(const char* function) {
    if (Platform::HostPage* page = Platform::Services::current().hostPage) {
        page->Call(function, {""});
    }
}
