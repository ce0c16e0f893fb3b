/*
 * Keeps the reported progress in fields and mirrors it to a ring image, while the error state
 * lives in the error node's own active flag. Both are applied again when the panel is enabled, and
 * Awake must have bound the nodes before progress or an error is reported.
 */
#include "views/common/LoadingView.h"

#include "platform/anim/Animator.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

void LoadingView::Awake() {
    _progressRing = Bind<Platform::Image>("Center/Progress");
    _error = BindNode("Error");
    _errorMessage = Bind<Platform::Text>("Error/Panel/Message");
    _animator = GetComponent<Platform::Animator>();
}

void LoadingView::OnEnable() {
    _progressRing->setFillAmount(_progress);
    _progressRing->node().SetActive(_hasProgress);
    // Sets the animator's flag again for an error that was shown before this enable.
    if (_animator != nullptr && showsError()) {
        _animator->SetBool("Error", true);
    }
}

void LoadingView::setProgress(float progress) {
    // A report of 1.2 is stored as 1.
    _progress = std::clamp(progress, 0.0f, 1.0f);
    _hasProgress = true;
    _progressRing->setFillAmount(_progress);
    _progressRing->node().SetActive(true);
}

void LoadingView::ShowError(const std::string& message) {
    _errorMessage->setText(message);
    _error->SetActive(true);
    if (_animator != nullptr) {
        _animator->SetBool("Error", true);
    }
}

bool LoadingView::showsError() const {
    return _error->activeSelf();
}

const std::string& LoadingView::errorMessage() const {
    return _errorMessage->text();
}
