#pragma once

#include "platform/event/Subscription.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

// Hands a screenshot of the game to the publisher's reflection tool in the hosting page: it tells
// the page when it is ready, and the page then asks for pictures.
class Pictojot : public Platform::Component {
public:
    static constexpr int JPEG_QUALITY = 85;

    // Called by the hosting page.
    void CaptureImage();

protected:
    void Awake() override;
    void Start() override;

private:
    Platform::Routine Capture();

    Platform::Subscription _pageCall;
};
