#pragma once

namespace render {

// Counts of the last frame drawn, for the overlay and the benchmark.
struct RenderStats {
    int DrawCalls = 0;
    int MeshBatches = 0;
    int MeshInstances = 0;
    int Triangles = 0;
    int Cameras = 0;
    int LineRenderers = 0;
    int Particles = 0;
    int UiQuads = 0;
};

} // namespace render
