#pragma once

#include "platform/event/Subscription.h"
#include "platform/scene/ComponentName.h"
#include "platform/view/BaseView.h"
#include "views/end/CertificateControl.h"

namespace Platform {
class Button;
class LayoutFields;
} // namespace Platform

class CertificatePrinter;

// The certificate of the term on screen, with Back and Print. Layout field: showPrint (whether the
// build offers Print; a touch build leaves it off and tells the player to take a screenshot).
// Layout: Certificate (CertificateControl), Printer (CertificatePrinter), Buttons/Back,
// Buttons/Print and FullscreenBack (a button over the certificate).
class CertificateView : public Platform::BaseView {
    FT_COMPONENT(CertificateView)

public:
    void Configure(const Platform::LayoutFields& fields) override;
    bool Show() override;
    // Prints the content last shown and tells the player where it went.
    void Print();

    const CertificateControl::Content& content() const { return _content; }
    CertificateControl* certificate() const { return _certificate; }
    CertificatePrinter* printer() const { return _certificatePrinter; }

protected:
    void Awake() override;

private:
    CertificateControl* _certificate = nullptr;
    CertificatePrinter* _certificatePrinter = nullptr;
    Platform::Button* _buttonFullscreenBack = nullptr;
    Platform::Button* _buttonBack = nullptr;
    Platform::Button* _buttonPrint = nullptr;
    CertificateControl::Content _content;
    bool _showPrint = true;
    Platform::Subscription _backClick;
    Platform::Subscription _fullscreenBackClick;
    Platform::Subscription _printClick;
};
