/*
 * Sends requests to the hosting page and turns its later answers into callbacks. Init must come
 * first, since its answer sets the enabled flag that SendRequest demands; fetching and storing
 * saves also needs a login. The callbacks and the in-progress flag form a single slot shared by
 * the requests, released through the Complete methods when an answer or the handshake timeout
 * arrives.
 */
#include "online/LumenpadConnector.h"

#include "platform/routine/Waits.h"
#include "platform/service/HostPage.h"
#include "platform/service/Log.h"
#include "platform/service/Services.h"

#include <algorithm>
#include <cctype>

using Platform::Log;

namespace {

const char* const PAGE_NAME = "LumenpadConnector";

// Case is ignored, so "True" counts as true, while "1" does not. The lambda takes an unsigned char
// because std::tolower is undefined for negative values other than EOF.
bool IsTrue(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == "true";
}

} // namespace

LumenpadConnector::LumenpadConnector() {
    instance = this;
}

LumenpadConnector::~LumenpadConnector() {
    if (instance == this) {
        instance = nullptr;
    }
}

void LumenpadConnector::Awake() {
    ExposeAnswers();
}

void LumenpadConnector::ExposeAnswers() {
    auto* page = Platform::Services::current().hostPage;
    if (page == nullptr) {
        return;
    }
    // An answer sent without an argument is handled as empty text; for Init_Success that means not
    // enabled.
    const auto text = [](const std::optional<std::string>& argument) { return argument.value_or(""); };
    _answers.push_back(
        page->Expose(PAGE_NAME, "Init_Success", [this, text](const auto& a) { Init_Success(text(a)); }));
    _answers.push_back(page->Expose(PAGE_NAME, "Login_Success", [this](const auto&) { Login_Success(); }));
    _answers.push_back(page->Expose(PAGE_NAME, "Login_Failure", [this](const auto&) { Login_Failure(); }));
    _answers.push_back(page->Expose(PAGE_NAME, "GetSaves_Success",
                                    [this, text](const auto& a) { GetSaves_Success(text(a)); }));
    _answers.push_back(
        page->Expose(PAGE_NAME, "GetSaves_Failure", [this](const auto&) { GetSaves_Failure(); }));
    _answers.push_back(page->Expose(PAGE_NAME, "Save_Success", [this](const auto&) { Save_Success(); }));
    _answers.push_back(page->Expose(PAGE_NAME, "Save_Failure", [this](const auto&) { Save_Failure(); }));
    _answers.push_back(
        page->Expose(PAGE_NAME, "NewGame_Success", [this](const auto&) { NewGame_Success(); }));
    _answers.push_back(
        page->Expose(PAGE_NAME, "NewGame_Failure", [this](const auto&) { NewGame_Failure(); }));
}

// EMPTY_SAVE counts as no save, like missing or empty data. The comparison is exact, so the same
// JSON with different spacing would count as a save.
bool LumenpadConnector::hasSave() const {
    return _loadedSaveData && !_loadedSaveData->empty() && *_loadedSaveData != EMPTY_SAVE;
}

void LumenpadConnector::CallPage(const std::string& function, const std::string& argument) {
    if (auto* page = Platform::Services::current().hostPage) {
        page->Call(function, {argument});
    }
}

// requests

void LumenpadConnector::Init(Callback onSuccess, Callback onFailure) {
    // This does not go through SendRequest, which would refuse it: _isEnabled becomes true only
    // through the answer to this call.
    _onSuccessCallback = std::move(onSuccess);
    _onFailureCallback = std::move(onFailure);
    _requestInProgress = true;
    CallPage("lumenpad.init", "");
    _initTimeout.Stop();
    _initTimeout = StartRoutine(InitTimeout());
}

Platform::Routine LumenpadConnector::InitTimeout() {
    co_await Platform::WaitSeconds(INIT_TIMEOUT_SECONDS);
    // Needed if the page answers during CallPage: Init_Success then runs before this routine is
    // started, so its Stop cannot end it. Without a hosting page no answer comes, and the first
    // Init fails here after 3 seconds.
    if (!_isInitialized) {
        Log::Error("[LumenpadConnector] Initialization timed out!");
        CompleteFailure();
    }
}

bool LumenpadConnector::SendRequest(const std::string& function, const std::string& argument, bool needsLogin,
                                    Callback onSuccess, Callback onFailure) {
    // A refused request returns false and runs neither callback. The checks come before anything
    // is stored, so the callbacks of a running request stay in place.
    if (needsLogin && !_isLoggedIn) {
        Log::Error("Must be logged in!");
        return false;
    }
    if (!_isEnabled) {
        Log::Error("[LumenpadConnector] Not connected or enabled!");
        return false;
    }
    if (_requestInProgress) {
        Log::Error("[LumenpadConnector] Multiple simutaneous requests not supported!!");
        return false;
    }
    // Callbacks and flag are set before the page is called, so that an answer arriving during the
    // call finds them.
    _onSuccessCallback = std::move(onSuccess);
    _onFailureCallback = std::move(onFailure);
    _requestInProgress = true;
    CallPage(function, argument);
    return true;
}

void LumenpadConnector::Login(Callback onSuccess, Callback onFailure) {
    SendRequest("lumenpad.login", "", false, std::move(onSuccess), std::move(onFailure));
}

void LumenpadConnector::GetSaves(Callback onSuccess, Callback onFailure) {
    SendRequest("lumenpad.getSaves", "", true, std::move(onSuccess), std::move(onFailure));
}

void LumenpadConnector::Save(const std::string& data, Callback onSuccess, Callback onFailure) {
    SendRequest("lumenpad.save", data, true, std::move(onSuccess), std::move(onFailure));
}

void LumenpadConnector::NewGame(Callback onSuccess, Callback onFailure) {
    SendRequest("lumenpad.newGame", EMPTY_SAVE, true, std::move(onSuccess), std::move(onFailure));
}

// answers

void LumenpadConnector::Init_Success(const std::string& enabled) {
    _isEnabled = IsTrue(enabled);
    _isInitialized = true;
    _initTimeout.Stop();
    Log::Info("[LumenpadConnector] enabled: " + enabled);
    CompleteSuccess();
}

void LumenpadConnector::Login_Success() {
    _isLoggedIn = true;
    Log::Info("[LumenpadConnector] Login success!");
    CompleteSuccess();
}

void LumenpadConnector::Login_Failure() {
    _isLoggedIn = false;
    Log::Info("[LumenpadConnector] Login failure!");
    CompleteFailure();
}

void LumenpadConnector::GetSaves_Success(const std::string& data) {
    _loadedSaveData = data;
    CompleteSuccess();
}

void LumenpadConnector::GetSaves_Failure() {
    // Dropping earlier data makes hasSave false, so an old save is not taken for the one that
    // could not be fetched.
    _loadedSaveData.reset();
    CompleteFailure();
}

void LumenpadConnector::CompleteSuccess() {
    // The flag is cleared and the callback taken out before it runs, because it may itself send
    // the next request, as a login callback calling GetSaves would. Clearing afterwards would wipe
    // the new request's state.
    _requestInProgress = false;
    Callback callback = std::move(_onSuccessCallback);
    _onSuccessCallback = nullptr;
    if (callback) {
        callback();
    }
}

void LumenpadConnector::CompleteFailure() {
    _requestInProgress = false;
    Callback callback = std::move(_onFailureCallback);
    _onFailureCallback = nullptr;
    if (callback) {
        callback();
    }
}
