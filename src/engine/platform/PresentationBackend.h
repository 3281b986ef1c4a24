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
    // False for backends that show nothing, so work done only for the picture can be skipped.
    virtual bool Draws() const { return true; }
};

// Headless backend: a fixed drawable size and no output.
class NullPresentation : public IPresentation {
public:
    explicit NullPresentation(Vec2 size = {1280, 720}) : _size(size) {}
    Vec2 DrawableSize() const override { return _size; }
    void Present() override {}
    bool Draws() const override { return false; }

private:
    Vec2 _size;
};

} // namespace engine
