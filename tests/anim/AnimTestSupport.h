/*
 * Helpers for animator tests: one parses a controller from text, the other records an animator's
 * state notifications in order as strings that a test can compare.
 */
#pragma once

#include "platform/anim/AnimatorControllerLoader.h"
#include "platform/anim/AnimatorPlayback.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A parse error fails the test through EXPECT, which doesn't stop it, so the caller still receives
// result.controller.
inline std::shared_ptr<const Platform::AnimatorController> ParseController(const std::string& text) {
    auto result = Platform::AnimatorControllerLoader::Parse(text, "Test.xml");
    EXPECT_TRUE(result) << result.error;
    return result.controller;
}

// Every notification of an animator, as "entered:On", "finished:On", "left:On".
class NotificationLog {
public:
    // The handlers capture this, so the log must stay at one address while subscribed.
    explicit NotificationLog(Platform::AnimatorPlayback& animator)
        : _entered(
              animator.onStateEntered.Subscribe([this](int, const std::string& s) { Add("entered", s); })),
          _finished(
              animator.onStateFinished.Subscribe([this](int, const std::string& s) { Add("finished", s); })),
          _left(animator.onStateLeft.Subscribe([this](int, const std::string& s) { Add("left", s); })) {}

    // Hands over the lines so far and leaves the log empty, so each call returns only what came
    // since the last.
    std::vector<std::string> Take() { return std::exchange(_lines, {}); }

private:
    void Add(const char* what, const std::string& state) {
        _lines.push_back(std::string(what) + ":" + state);
    }

    std::vector<std::string> _lines;
    Platform::Subscription _entered;
    Platform::Subscription _finished;
    Platform::Subscription _left;
};
