#pragma once

#include "platform/event/Subscription.h"
#include "platform/scene/ComponentName.h"
#include "platform/view/BaseView.h"

#include <vector>

namespace Platform {
class Button;
class InputField;
class Node;
} // namespace Platform

// Sign in to a Tarrow account or play without one. The mobile container holds two pages: a welcome
// page and the sign-in form. The desktop container sends the player to the hosting page instead.
// The password is sent to the web client only; it is never logged or kept after a sign-in attempt.
class LoginView : public Platform::BaseView {
    FT_COMPONENT(LoginView)

public:
    struct MobileContainer {
        Platform::Node* container = nullptr;
        Platform::Node* state1 = nullptr;
        Platform::Button* buttonLogin = nullptr;
        Platform::Button* buttonNoThanks = nullptr;
        Platform::Node* state2 = nullptr;
        Platform::InputField* userField = nullptr;
        Platform::InputField* passField = nullptr;
        Platform::Button* buttonContinue = nullptr;
        Platform::Button* buttonCancel = nullptr;
        Platform::Node* errorMessage = nullptr;
        Platform::Node* unverifiedMessage = nullptr;
        Platform::Node* helpMessage = nullptr;
    };

    struct DesktopContainer {
        Platform::Node* container = nullptr;
        Platform::Button* buttonLogin = nullptr;
        Platform::Button* buttonRegister = nullptr;
        Platform::Button* buttonNoThanks = nullptr;
    };

    bool Show() override;

    const MobileContainer& mobileLogin() const { return _mobileLogin; }
    const DesktopContainer& desktopLogin() const { return _desktopLogin; }

protected:
    void Awake() override;

private:
    void OpenSignIn();
    void BackToFirstPage();
    void Continue();
    void NoThanks();
    void OnLoginSuccess();
    void OnSignInRefused(Platform::Node* shown);
    void SetSignInUsable(bool usable);
    void ShowTitleMenu();
    static void CallPage(const char* function);

    MobileContainer _mobileLogin;
    DesktopContainer _desktopLogin;
    std::vector<Platform::Subscription> _subscriptions;
};
