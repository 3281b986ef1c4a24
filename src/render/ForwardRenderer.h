#pragma once

#include "engine/core/BehavioursOf.h"
#include "engine/graphics/Backdrop.h"
#include "engine/graphics/GraphicsSettings.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "render/GlMeshCache.h"
#include "render/GlProgram.h"
#include "render/RenderStats.h"

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <utility>
#include <unordered_map>
#include <vector>

namespace engine {
class Camera;
class ContactShadow;
class Engine;
class LineRenderer;
class Material;
class Mesh;
class ParticleSystem;
class Renderer;
} // namespace engine

namespace render {

// The key light, from the upper left and a little toward the camera; it casts the shadows.
// Ambient light comes from the theme's sky above and its ground below.
struct LightSettings {
    engine::Vec3 Direction{0.742f, -0.574f, 0.346f}; // the way the light travels
    engine::Color Colour{0.66f, 0.63f, 0.56f, 1};
};

// Colours of a backdrop theme, which also tint the ambient and rim light of the scene.
struct ThemePalette {
    engine::Vec3 SkyTop, Horizon, Ground;
    engine::Vec3 SkyAmbient, GroundAmbient, Rim;
    engine::Vec3 LightColour;
};
const ThemePalette& PaletteOf(engine::BackdropTheme theme);

// Draws the scene for each enabled camera into the bound framebuffer: the backdrop of the
// scene's theme (or a clear colour), a shadow map from the key light at high quality,
// meshes batched by mesh and material (one instanced draw per batch), contact shadows,
// line ribbons and particle billboards (one draw each). Needs a current GL 3.3 context.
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
    // Set each frame from the engine's GraphicsSettings (High when it has none).
    engine::GraphicsQuality Quality = engine::GraphicsQuality::High;
    // Shadow map on or off within High (tests compare the picture with and without).
    bool ShadowsEnabled = true;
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
        // Per instance: its transform's version (when it last moved) and who it is (the
        // renderer and its mesh), for the cached part of the shadow map.
        std::vector<uint64_t> Moved, Identity;
        size_t FirstInstance = 0;
    };
    // The casters of one mesh in the shadow pass (material does not matter for depth).
    struct ShadowGroup {
        const engine::Mesh* Caster = nullptr;
        size_t FirstStill = 0, StillCount = 0, FirstMoving = 0, MovingCount = 0;
    };
    struct SpriteVertex {
        engine::Vec3 Position;
        engine::Vec2 Shape;
        engine::Vec4 Colour;
    };

    // The backdrop goes into a picture of a third (high) or a quarter (low) of the screen's
    // size, then stretched over it: it is soft and far, and its shader is the frame's
    // costliest per pixel. It is kept while the view holds still; at high quality its
    // moving bits are redrawn a few times a second, at low they hold still.
    void DrawBackdrop(const engine::Mat4& viewProjection, engine::Vec2 pixels);
    // Fits the light's box to the view on the play plane, snapped to whole texels so the
    // shadows hold still while the camera shakes; renders the casters' depth. Casters that
    // have held still for a few frames go into a cached map, redrawn only when one of them
    // moves or goes or the light's box moves; when anything moves, the cached map is
    // copied and the moving casters and ropes are drawn over the copy.
    bool RenderShadowMap(const engine::Camera& camera, const engine::Vec3& eye);
    // Sorts this frame's casters into still and moving groups; true when the cached map
    // no longer shows the still ones and is to be drawn again.
    bool GroupCasters();
    void DrawCasters(bool still);
    // Lays this frame's batches out in one instance buffer (opaque first) and uploads it
    // with the ribbons and billboards; the shadow and colour passes draw from both.
    void UploadInstances();
    void DrawMeshes(const engine::Mat4& viewProjection, bool invertCulling, const engine::Vec3& eye);
    void AppendContactShadow(const engine::ContactShadow& shadow);
    void DrawBlobs(const engine::Mat4& viewProjection);
    void AppendRibbon(const engine::LineRenderer& line, const engine::Vec3& eye, const engine::Vec3& viewForward, bool orthographic);
    void AppendParticles(const engine::ParticleSystem& particles, const engine::Vec3& right, const engine::Vec3& up);
    void DrawSprites(const engine::Mat4& viewProjection);

    // Variants built on first use: the mesh program per surface pattern, with and without
    // the shadow map; the backdrop per theme, full or plain.
    static constexpr int PatternCount = 7, ThemeCount = 3;
    GlProgram* MeshProgram(int pattern, bool shadows);
    GlProgram* BackdropProgram(int theme, bool detail);
    void SetFrameUniforms(GlProgram& program, const engine::Mat4& viewProjection, const engine::Vec3& eye);
    std::array<GlProgram, PatternCount * 2> _meshPrograms;
    std::array<GlProgram, ThemeCount * 2> _backdropPrograms;
    std::array<bool, PatternCount * 2> _meshTried{};
    std::array<bool, ThemeCount * 2> _backdropTried{};
    // High quality draws the world into a picture of its own, then through the edge filter
    // into the framebuffer that was bound.
    bool BeginWorldPicture(engine::Vec2 pixels);
    void EndWorldPicture();
    GlProgram _spriteProgram, _backdropCopyProgram, _edgeFilterProgram;
    GLuint _worldFbo = 0, _worldImage = 0, _worldDepth = 0;
    // Drawing into the world picture; its backdrop is left to the edge filter to lay under
    // (one full-screen pass fewer).
    bool _worldPicture = false, _backdropUnder = false;
    glm::ivec2 _worldSize{0, 0};
    GLint _outputFbo = 0;
    GLuint _backdropFbo = 0, _backdropImage = 0;
    glm::ivec2 _backdropSize{0, 0};
    // What the backdrop picture shows; at low quality it is kept while this stays.
    engine::Mat4 _backdropView{0.0f};
    const ThemePalette* _backdropPalette = nullptr;
    bool _backdropDetail = false;
    float _backdropTime = 0;
    GlProgram _shadowMeshProgram, _shadowRibbonProgram;
    GLuint _shadowFbo = 0, _shadowMap = 0;
    GLuint _stillShadowFbo = 0, _stillShadowMap = 0;
    GLuint _sampledShadowMap = 0; // this frame's: the cached one when nothing moves
    GLuint _shadowInstanceBuffer = 0;
    std::vector<ShadowGroup> _shadowGroups;
    size_t _shadowGroupCount = 0;
    std::vector<engine::Mat4> _shadowInstances;
    std::vector<size_t> _batchGroups; // per entry of _batchOrder; SIZE_MAX: casts none
    // What the cached map shows: casters whose transforms are no newer than Threshold, in
    // this light box; Signature sums their identities, so one gone or one new is seen.
    struct StillCasters {
        bool Valid = false;
        engine::Mat4 LightViewProjection{0.0f};
        uint64_t Threshold = 0, Signature = 0;
        size_t Count = 0;
    };
    StillCasters _still;
    // The newest transform version among the casters of each of the last few frames: a
    // caster no newer than the oldest of them has held still since.
    static constexpr size_t StillFrames = 8;
    std::array<uint64_t, StillFrames> _newestMoves{};
    uint64_t _shadowFrames = 0;
    // Each shared primitive and the coarse twin that casts its shadow (kept alive by Mesh).
    std::array<std::pair<const engine::Mesh*, const engine::Mesh*>, 6> _shadowProxies{};
    int _shadowSize = 0;
    bool _shadowsThisFrame = false;
    engine::Mat4 _lightViewProjection{1.0f};
    float _shadowReach = 1; // half the side of the light's box, world units
    const ThemePalette* _palette = nullptr;
    engine::BackdropTheme _theme = engine::BackdropTheme::Meadow;
    int ThemeIndex() const { return static_cast<int>(_theme); }
    float _time = 0;
    float _physicsBlend = 0; // bodies are drawn between their last two physics states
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
    // Ribbons first, then billboards: one upload, one draw; the shadow pass draws the
    // ribbons alone (_ribbonVertices of them).
    std::vector<SpriteVertex> _sprites, _billboards, _blobs;
    size_t _ribbonVertices = 0;
    // Scratch lists kept between frames so that steady frames do not allocate.
    std::vector<Batch*> _batchOrder;
    std::vector<engine::Vec3> _ribbonPoints, _ribbonLeft, _ribbonRight;
    std::vector<engine::Vec4> _ribbonColours;
    RenderStats _stats;
    std::vector<engine::Camera*> _cameras; // this frame's, by depth
    uint64_t _frames = 0;
};

} // namespace render
