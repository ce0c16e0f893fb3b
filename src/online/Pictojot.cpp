/*
 * Answers a page's request for a picture by reading the screen, encoding it as JPEG and sending it
 * back as Base64 text. Awake exposes the function before Start announces readiness, so that the
 * page has something to call once it is told.
 */
#include "online/Pictojot.h"

#include "platform/render/Renderer.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Engine.h"
#include "platform/service/Base64.h"
#include "platform/service/HostPage.h"
#include "platform/service/ImageCodec.h"
#include "platform/service/Log.h"
#include "platform/service/Services.h"

void Pictojot::Awake() {
    if (auto* page = Platform::Services::current().hostPage) {
        _pageCall = page->Expose("Pictojot", "CaptureImage", [this](const auto&) { CaptureImage(); });
    }
}

void Pictojot::Start() {
    if (auto* page = Platform::Services::current().hostPage) {
        page->Call("captureReady", {});
    }
}

void Pictojot::CaptureImage() {
    // The capture has to wait for the end of the frame, which this plain call from the page cannot
    // do, so it runs as a routine.
    StartRoutine(Capture());
}

Platform::Routine Pictojot::Capture() {
    co_await Platform::WaitEndOfFrame();
    auto& services = Platform::Services::current();
    Platform::Renderer* renderer = engine().renderer();
    if (renderer == nullptr || services.imageCodec == nullptr || services.hostPage == nullptr) {
        Platform::Log::Warning("Pictojot: no screen, image encoder or hosting page to capture for.");
        co_return;
    }
    const Platform::ImageData screen = renderer->ReadScreen();
    const auto jpeg = services.imageCodec->EncodeJpeg(screen, JPEG_QUALITY);
    if (!jpeg) {
        Platform::Log::Warning("Pictojot: the screenshot could not be encoded.");
        co_return;
    }
    services.hostPage->Call("sendImage", {Platform::Base64::Encode(*jpeg)});
}
