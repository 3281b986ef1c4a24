#pragma once

#include "engine/platform/EngineModule.h"
#include "engine/math/Math.h"

namespace engine {

// Where frames go: a window with a GL context, or nothing at all (headless).
// Registered as a module; it draws in Render() and shows the frame with Present().
class IPresentation : public EngineModule {
public:
    // Size of the drawable area in pixels.
    virtual Vec2 DrawableSize() const = 0;
    virtual void Present() = 0;
};

// Headless backend: a fixed drawable size and no output.
class NullPresentation : public IPresentation {
public:
    explicit NullPresentation(Vec2 size = {1280, 720}) : _size(size) {}
    Vec2 DrawableSize() const override { return _size; }
    void Present() override {}

private:
    Vec2 _size;
};

} // namespace engine
