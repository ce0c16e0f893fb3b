/*
 * Turns certificate content into a picture and delivers it within one call to Print. Render draws
 * the canvas, the image is encoded as PNG, and the bytes then go either to the host page, when one
 * is present, or to a file under the pictures folder. A step that fails ends the call with a
 * default Result, whose ok is false.
 */
#include "views/end/CertificatePrinter.h"

#include "platform/render/Renderer.h"
#include "platform/resource/LayoutFields.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/service/Base64.h"
#include "platform/service/HostPage.h"
#include "platform/service/ImageCodec.h"
#include "platform/service/Log.h"
#include "platform/service/Services.h"
#include "platform/ui/UiRenderer.h"

#include <fstream>

void CertificatePrinter::Configure(const Platform::LayoutFields& fields) {
    Component::Configure(fields);
    _width = fields.Int("width", _width);
    _height = fields.Int("height", _height);
}

void CertificatePrinter::Awake() {
    _canvas = BindNode("Canvas");
    _certificate = Bind<CertificateControl>("Canvas/Certificate");
}

// The printed certificate starts with the view, so that its texts are localized before the first
// print, and is out of sight before anything is drawn.
void CertificatePrinter::LateUpdate() {
    if (_canvas->activeSelf()) {
        _canvas->SetActive(false);
    }
}

// Without a renderer the image comes back empty, which Print treats as a failure.
Platform::ImageData CertificatePrinter::Render(const CertificateControl::Content& content) {
    Platform::Renderer* renderer = engine().renderer();
    if (renderer == nullptr) {
        return {};
    }
    // The canvas is switched on and off again inside this one call, so LateUpdate, which hides an
    // active canvas, does not get in between.
    _canvas->SetActive(true);
    _certificate->SetContent(content);
    Platform::ImageData image = Platform::UiRenderer::DrawOffscreen(*_canvas, _width, _height, {1, 1, 1, 1},
                                                                    *renderer, engine().resources());
    _canvas->SetActive(false);
    return image;
}

// With certificate.png and certificate-2.png in the folder, n reaches 3 and certificate-3.png is
// returned. The error_code overload of exists does not throw; a failed query counts as "not there"
// and ends the search.
std::filesystem::path CertificatePrinter::FreeFile(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path file = folder / "certificate.png";
    for (int n = 2; std::filesystem::exists(file, error); ++n) {
        file = folder / ("certificate-" + std::to_string(n) + ".png");
    }
    return file;
}

CertificatePrinter::Result CertificatePrinter::Print(const CertificateControl::Content& content) {
    const Platform::Services& services = Platform::Services::current();
    const Platform::ImageData image = Render(content);
    if (image.empty() || services.imageCodec == nullptr) {
        Platform::Log::Error("Certificate: nothing could draw the certificate.");
        return {};
    }
    const auto png = services.imageCodec->EncodePng(image);
    if (!png) {
        return {};
    }
    // The page route wins over the folder and reports success without a file.
    if (services.hostPage != nullptr && services.hostPage->present()) {
        services.hostPage->Call("printImage", {Platform::Base64::Encode(*png)});
        return {true, std::nullopt};
    }
    if (services.picturesFolder.empty()) {
        Platform::Log::Error("Certificate: there is no folder to save the certificate in.");
        return {};
    }
    std::error_code error;
    const std::filesystem::path folder(services.picturesFolder);
    // An error here is not checked on its own: without the folder the file cannot be opened, and
    // the test after writing catches that.
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = FreeFile(folder);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    // Closing flushes the buffered bytes, so the test below also sees a write that fails only at
    // that point.
    out.close();
    if (!out) {
        Platform::Log::Error("Certificate: cannot write " + file.string());
        return {};
    }
    Platform::Log::Info("Certificate saved to " + file.string());
    return {true, file};
}
