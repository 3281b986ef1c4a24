#pragma once

#include "engine/core/BehavioursOf.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "render/GlMeshCache.h"
#include "render/GlProgram.h"
#include "render/RenderStats.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {
class Camera;
class Engine;
class LineRenderer;
class Material;
class Mesh;
class ParticleSystem;
class Renderer;
} // namespace engine

namespace render {

// One directional light and an ambient term: enough for bright, flat, readable shapes.
struct LightSettings {
    engine::Vec3 Direction{0.35f, -0.8f, 0.5f}; // the way the light travels
    engine::Color Colour{0.5f, 0.5f, 0.48f, 1};
    engine::Color Ambient{0.55f, 0.56f, 0.6f, 1};
};

// Draws the scene for each enabled camera into the bound framebuffer: sky or clear
// colour, meshes batched by mesh and material (one instanced draw per batch), line
// ribbons and particle billboards (one draw each). Needs a current GL 3.3 context.
class ForwardRenderer {
public:
    ForwardRenderer();
    ~ForwardRenderer();
    ForwardRenderer(const ForwardRenderer&) = delete;
    ForwardRenderer& operator=(const ForwardRenderer&) = delete;

    // Compiles the shaders; false (with a log line) when the context cannot.
    bool Init();

    // Every enabled camera in ascending depth, on a viewport of `pixels`.
    void RenderCameras(engine::Engine& engine, engine::Vec2 pixels);
    void RenderCamera(engine::Camera& camera, const engine::BehavioursOf<engine::Renderer>& renderers, engine::Vec2 pixels);

    LightSettings Light;
    // Counts since the last ResetStats().
    RenderStats& Stats() { return _stats; }
    void ResetStats() { _stats = {}; }

private:
    struct BatchKey {
        uint64_t MeshId;
        const engine::Material* Material;
        bool Mirrored; // a negative scale turns the mesh's winding round
        friend bool operator==(const BatchKey&, const BatchKey&) = default;
    };
    struct BatchKeyHash {
        size_t operator()(const BatchKey& k) const { return std::hash<uint64_t>()(k.MeshId) * 31 ^ std::hash<const void*>()(k.Material) ^ size_t(k.Mirrored); }
    };
    struct Batch {
        const engine::Mesh* Mesh = nullptr;
        const engine::Material* Material = nullptr;
        bool Mirrored = false;
        std::vector<engine::Mat4> Models;
        size_t FirstInstance = 0;
    };
    struct SpriteVertex {
        engine::Vec3 Position;
        engine::Vec2 Shape;
        engine::Vec4 Colour;
    };

    void DrawSky(const engine::Camera& camera);
    void DrawMeshes(const engine::Mat4& viewProjection, bool invertCulling);
    void AppendRibbon(const engine::LineRenderer& line, const engine::Vec3& eye, const engine::Vec3& viewForward, bool orthographic);
    void AppendParticles(const engine::ParticleSystem& particles, const engine::Vec3& right, const engine::Vec3& up);
    void DrawSprites(const engine::Mat4& viewProjection);

    GlProgram _meshProgram, _spriteProgram, _skyProgram;
    GlMeshCache _meshes;
    GLuint _instanceBuffer = 0;
    GLuint _spriteVao = 0, _spriteBuffer = 0;
    GLuint _emptyVao = 0;
    bool _ready = false;

    // Batch of each key seen, kept across frames (a cleared map would allocate its nodes
    // again every frame); an entry counts only in the gather it was stamped with.
    struct BatchSlot {
        size_t Index = 0;
        uint64_t Gather = 0;
    };
    std::unordered_map<BatchKey, BatchSlot, BatchKeyHash> _batchIndex;
    uint64_t _gathers = 0;
    std::vector<Batch> _batches;
    std::vector<engine::Mat4> _instances;
    std::vector<SpriteVertex> _sprites;
    // Scratch lists kept between frames so that steady frames do not allocate.
    std::vector<Batch*> _batchOrder;
    std::vector<engine::Vec3> _ribbonPoints, _ribbonLeft, _ribbonRight;
    std::vector<engine::Vec4> _ribbonColours;
    RenderStats _stats;
    std::vector<engine::Camera*> _cameras; // this frame's, by depth
    uint64_t _frames = 0;
};

} // namespace render
