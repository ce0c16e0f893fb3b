#pragma once

namespace Platform {

// Excludes the thread that pulls mixed sound (if the backend has one) while the game changes voices.
class MixerLock {
public:
    virtual ~MixerLock() = default;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

} // namespace Platform
