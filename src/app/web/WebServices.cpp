/*
 * Creates the browser versions of the platform services, owns them, and publishes plain pointers
 * to them in the shared Platform::Services::current(). Whatever reads that table borrows the
 * objects, so this one has to outlive its users. Poll is the per-frame step and drives only the
 * HTTP client.
 */
#include "app/web/WebServices.h"

#include "platform/service/NullAnalyticsClient.h"
#include "platform/service/Services.h"
#include "platform/web/CanvasImageCodec.h"
#include "platform/web/FetchHttpClient.h"
#include "platform/web/LocalStoragePreferenceStore.h"
#include "platform/web/PageCrypto.h"
#include "platform/web/WebAudioDevice.h"
#include "platform/web/WebDevice.h"
#include "platform/web/WebHostPage.h"

WebServices::WebServices(const std::string& assetDir, Platform::WebWindow& window)
    : _preferences(std::make_unique<Platform::LocalStoragePreferenceStore>()),
      _http(std::make_unique<Platform::FetchHttpClient>(Platform::FetchHttpClient::Options{assetDir})),
      _device(std::make_unique<Platform::WebDevice>(window)),
      _imageCodec(std::make_unique<Platform::CanvasImageCodec>()),
      _crypto(std::make_unique<Platform::PageCrypto>()), _audio(Platform::WebAudioDevice::Open()),
      _hostPage(std::make_unique<Platform::WebHostPage>()),
      // The analytics service is the publisher's, outside the game; none is wired in.
      _analytics(std::make_unique<Platform::NullAnalyticsClient>()) {
    Platform::Services& services = Platform::Services::current();
    services.preferences = _preferences.get();
    services.http = _http.get();
    services.device = _device.get();
    services.imageCodec = _imageCodec.get();
    services.crypto = _crypto.get();
    services.audio = _audio.get();
    services.hostPage = _hostPage.get();
    services.analytics = _analytics.get();
}

WebServices::~WebServices() {
    // The destructor body runs before the members are destroyed, so the table is emptied while its
    // targets still exist. The whole table is reset, not just the entries set here.
    Platform::Services::current() = {};
}

void WebServices::Poll() {
    _http->Poll();
}
