#pragma once

#include "platform/scene/ComponentName.h"
#include "platform/view/BaseView.h"

#include <string>

namespace Platform {
class Animator;
class Image;
class Node;
class Text;
} // namespace Platform

// The full-screen panel shown while something loads. A seal turns while it is up; the ring around it
// fills with the progress a loader reports. A load that fails shows its message on the panel.
class LoadingView : public Platform::BaseView {
    FT_COMPONENT(LoadingView)

public:
    // 0 to 1; the ring is hidden until a first progress arrives.
    void setProgress(float progress);
    float progress() const { return _progress; }

    // Stops the seal and shows the problem; the panel stays up until the player quits.
    void ShowError(const std::string& message);
    bool showsError() const;
    const std::string& errorMessage() const;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Platform::Image* _progressRing = nullptr;
    Platform::Node* _error = nullptr;
    Platform::Text* _errorMessage = nullptr;
    Platform::Animator* _animator = nullptr;
    float _progress = 0;
    bool _hasProgress = false;
};
