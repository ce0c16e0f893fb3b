/*
 * Shows a certificate made from the current session and lets the player print it or close it. The
 * showPrint setting chooses between two ways of use: Back and Print buttons, or one full-screen
 * button together with a hint about screenshots. Show builds the content once and keeps it in
 * _content, and Print hands that same content to the printer, so paper and screen agree.
 */
#include "views/end/CertificateView.h"

#include "flow/Game.h"
#include "platform/resource/LayoutFields.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/view/ViewManager.h"
#include "views/common/GenericMessageView.h"
#include "views/end/CertificatePrinter.h"

void CertificateView::Configure(const Platform::LayoutFields& fields) {
    BaseView::Configure(fields);
    _showPrint = fields.Bool("showPrint", _showPrint);
}

void CertificateView::Awake() {
    _certificate = Bind<CertificateControl>("Certificate");
    _certificatePrinter = Bind<CertificatePrinter>("Printer");
    _buttonFullscreenBack = Bind<Platform::Button>("FullscreenBack");
    _buttonBack = Bind<Platform::Button>("Buttons/Back");
    _buttonPrint = Bind<Platform::Button>("Buttons/Print");
    _backClick = _buttonBack->onClick.Subscribe([this] { Hide(); });
    _fullscreenBackClick = _buttonFullscreenBack->onClick.Subscribe([this] { Hide(); });
    _printClick = _buttonPrint->onClick.Subscribe([this] { Print(); });
}

bool CertificateView::Show() {
    if (!BaseView::Show()) {
        return false;
    }
    // The time is read here and not again in Print, so a later print carries the data of this
    // showing. Without a Game the view still opens, with default content.
    _content = Game::instance != nullptr
                   ? CertificateControl::Content::From(Game::instance->session(), Game::settings(),
                                                       Platform::LocalDateTime::Now())
                   : CertificateControl::Content{};
    _certificate->SetContent(_content);
    _buttonBack->node().SetActive(_showPrint);
    // The two buttons and the full-screen one are switched in opposition, so a way to close the
    // certificate remains in both settings.
    _buttonPrint->node().SetActive(_showPrint);
    _buttonFullscreenBack->node().SetActive(!_showPrint);
    if (!_showPrint) {
        if (auto* message = Platform::ViewManager::instance->GetView<GenericMessageView>()) {
            message->Show(
                "Your Certificate",
                "Here is your certificate! You can use your device's screenshot command to save it to "
                "your image gallery. When you're done, tap the certificate to close it.",
                "CONTINUE", {});
        }
    }
    return true;
}

void CertificateView::Print() {
    const CertificatePrinter::Result result = _certificatePrinter->Print(_content);
    auto* message = Platform::ViewManager::instance->GetView<GenericMessageView>();
    // A picture taken by the host page comes back as ok without a file and needs no message. A
    // saved file (ok with a path) and a failure (not ok) both go on to one.
    if (message == nullptr || (result.ok && !result.file)) {
        return;
    }
    const Game& game = *Game::instance;
    if (result.ok) {
        message->Show(game.GetString("Certificate_SavedTitle"),
                      game.GetString("Certificate_Saved") + " " + result.file->string(),
                      game.GetString("Common_Okay"), {});
    } else {
        message->Show(game.GetString("Certificate_NotSavedTitle"), game.GetString("Certificate_NotSaved"),
                      game.GetString("Common_Okay"), {});
    }
}
