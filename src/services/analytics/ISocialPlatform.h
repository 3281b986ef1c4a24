#pragma once

#include <functional>

// The social-platform SDK as the game uses it: initialise (asynchronously, with a
// completion callback on the main thread), ask whether it is up, report activation.
class ISocialPlatform {
public:
    virtual ~ISocialPlatform() = default;
    virtual void Init(std::function<void()> onDone) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
};
