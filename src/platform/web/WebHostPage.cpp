/*
 * Passes calls between the game and the hosting page. Call sends a function name with its
 * arguments as a JSON array, and ft_host_invoke hands the page's calls to Invoke on the
 * WebHostPage constructed last.
 */
#include "platform/web/WebHostPage.h"

#include "platform/web/WebBindings.h"

#include <nlohmann/json.hpp>

#include <emscripten/emscripten.h>

namespace Platform {

namespace {

WebHostPage* currentPage = nullptr;

} // namespace

WebHostPage::WebHostPage() {
    currentPage = this;
}

WebHostPage::~WebHostPage() {
    if (currentPage == this) {
        currentPage = nullptr;
    }
}

WebHostPage* WebHostPage::current() {
    return currentPage;
}

bool WebHostPage::present() const {
    return ft_host_present() != 0;
}

void WebHostPage::Call(const std::string& function, const std::vector<std::string>& arguments) {
    // Without a host the call is dropped silently.
    if (!present()) {
        return;
    }
    // Round brackets matter: braces could wrap the vector in a second array, [["a","b"]] instead
    // of ["a","b"].
    const nlohmann::json list(arguments);
    ft_host_call(function.c_str(),
                 list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

} // namespace Platform

// The page's answer: `argument` is null for a method called without one.
extern "C" EMSCRIPTEN_KEEPALIVE int ft_host_invoke(const char* target, const char* method,
                                                   const char* argument) {
    auto* page = Platform::WebHostPage::current();
    if (page == nullptr || target == nullptr || method == nullptr) {
        return 0;
    }
    // A missing argument stays nullopt and so differs from an empty text.
    std::optional<std::string> text;
    if (argument != nullptr) {
        text = argument;
    }
    return page->Invoke(target, method, text) ? 1 : 0;
}
