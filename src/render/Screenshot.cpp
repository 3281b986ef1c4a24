/*
 * Runs the given engine against a hidden window with a fixed-size target, reads the finished
 * picture back and saves it. The order matters: the window must be open before the overlay is set
 * up and the drawable size is taken, and the pixels must be read before Close destroys the
 * context.
 */
#include "render/Screenshot.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "render/GlPresentation.h"
#include "render/PngWriter.h"

#include <algorithm>

namespace render {

bool RenderScreenshot(engine::Engine& engine, int frames, const std::filesystem::path& outPng, int w, int h,
                      const std::function<void(DebugOverlay&)>& overlay)
{
    // At the upper limit the picture takes 16384 x 16384 x 4 = 2^30 bytes, which still fits an
    // int.
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        engine::Log::Errorf("screenshot size {}x{} is out of range (1..16384)", w, h);
        return false;
    }
    GlPresentationOptions options;
    options.Width = w;
    options.Height = h;
    options.Hidden = true;
    options.VSync = false;
    options.Resizable = false;
    options.EnableOverlay = bool(overlay);
    // Ties the picture to w x h even if the window gets another size.
    options.FixedSize = engine::Vec2(w, h);
    auto presentation = std::make_shared<GlPresentation>(engine, options);
    if (!presentation->Open())
        return false;
    if (overlay) {
        presentation->Overlay().SetVisible(true);
        overlay(presentation->Overlay());
    }
    engine.SetScreenSize(presentation->DrawableSize());
    engine.AddModule(presentation);
    engine.Run(std::max(frames, 1));
    std::vector<uint8_t> pixels = presentation->ReadPixels();
    // The module stays registered with the engine but goes quiet once closed.
    presentation->Close();
    if (!WritePng(outPng, w, h, pixels))
        return false;
    engine::Log::Infof("screenshot {}x{} after {} frames: {}", w, h, std::max(frames, 1), outPng.string());
    return true;
}

} // namespace render
