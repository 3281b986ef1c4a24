/*
 * Draws the scene with OpenGL for each active camera, lowest depth first. A camera's visible
 * renderers are gathered into mesh batches and vertex lists and uploaded, may be drawn into a
 * shadow map from the light, and then appear as backdrop, meshes, ground blobs and finally ribbons
 * and particles. At high quality the cameras draw into an off-screen picture, which an edge filter
 * writes to the output framebuffer at the end. Init has to succeed first, or RenderCameras does
 * nothing. The passes share the batch order, the vertex lists and OpenGL's state, so their order
 * matters.
 */
#include "render/ForwardRenderer.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/ContactShadow.h"
#include "engine/core/Engine.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/platform/Log.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "render/Shaders.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace render {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// A renderer without a material draws in this neutral light grey.
const engine::Color defaultColour{0.8f, 0.8f, 0.8f, 1};

// No material means opaque, and so does an alpha of 0.999 or more, so a rounding error near 1 does
// not push a mesh into blending. UploadInstances sorts by this test and DrawMeshes switches
// blending on by it; they have to agree, because DrawMeshes does not switch back until its loop is
// over.
bool IsTransparent(const engine::Material* m) { return m && m->Colour.a < 0.999f; }
// A mesh without a material does cast; see-through and unlit ones do not. GroupCasters asks this
// once to tally the casters and again to lay them out.
bool CastsShadow(const engine::Material* m) { return !IsTransparent(m) && !(m && m->Unlit); }

// Scrambles a 64-bit value so that close inputs, such as neighbouring addresses, give unrelated
// results. Each step can be undone, so two different inputs never give the same output.
// RenderCamera makes caster identities with it and GroupCasters adds them up; in a sum of raw
// addresses, two changes could cancel out far more easily.
uint64_t Mix(uint64_t x)
{
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// A depth texture the mesh shader compares against (one texel: always "lit").
GLuint MakeShadowTexture(int size)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Turns a lookup into a comparison: the shader passes a depth and gets 1 where it is less than
    // or equal to the stored one. With linear filtering, OpenGL may blend the results of
    // neighbouring texels, which softens the shadow's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

// Attaches a depth texture to a framebuffer of its own; false when this OpenGL cannot.
bool AttachDepth(GLuint fbo, GLuint texture)
{
    // RenderShadowMap calls this in the middle of a camera's pass, so the framebuffer being drawn
    // to is remembered and bound again below.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so drawing and reading colour are both switched off; some
    // OpenGL versions call the framebuffer incomplete otherwise. The setting belongs to this
    // framebuffer and does not affect others.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return complete;
}

// Splits 0xRRGGBB into three channels from 0 to 1. For example 0x5AA9F0 holds 90, 169 and 240,
// which become about 0.35, 0.66 and 0.94.
Vec3 Hex(uint32_t rgb)
{
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f};
}

// Derives the ambient and rim colours from the three backdrop colours. With a sky top of 0x5AA9F0
// the ambient from above is 0.4 plus a fifth of each channel, about (0.47, 0.53, 0.59).
ThemePalette MakePalette(uint32_t top, uint32_t horizon, uint32_t ground, Vec3 light)
{
    ThemePalette p;
    p.SkyTop = Hex(top);
    p.Horizon = Hex(horizon);
    p.Ground = Hex(ground);
    // Ambient from above is mostly white with the sky's tint, from below the ground's.
    p.SkyAmbient = Vec3(0.4f) + p.SkyTop * 0.2f;
    p.GroundAmbient = Vec3(0.24f) + p.Ground * 0.18f;
    p.Rim = p.Horizon;
    p.LightColour = light;
    return p;
}

// Side of the shadow map at high quality, in texels.
// 1024 rather than 2048: on a software renderer the larger map costs most of a frame.
constexpr int ShadowMapSize = 1024;
// The world's ground level and the play plane, where the camera's view is fitted.
constexpr float GroundLevel = 1.0f;
// Redraws a second of the backdrop's animation at high quality while the view holds still.
constexpr float BackdropRate = 20.0f;

} // namespace

// The palettes are built at the first call and live until the program ends, so callers may keep
// the address. DrawBackdrop relies on that: it compares palette pointers to notice a change of
// theme. A theme without a case of its own gets the meadow.
const ThemePalette& PaletteOf(engine::BackdropTheme theme)
{
    static const ThemePalette meadow = MakePalette(0x5AA9F0, 0xCDE9FF, 0x63B846, Vec3(0.66f, 0.63f, 0.56f));
    static const ThemePalette castle = MakePalette(0x7FA7D9, 0xF2E2C8, 0x9C9488, Vec3(0.68f, 0.6f, 0.5f));
    static const ThemePalette volcano = [] {
        ThemePalette p = MakePalette(0x3A2440, 0xE0703A, 0x3B3330, Vec3(0.72f, 0.52f, 0.4f));
        // The general formula would leave the light from below almost grey here, about 0.28 in red
        // and 0.27 in blue, so both ambients are set by hand.
        p.SkyAmbient = Vec3(0.36f, 0.3f, 0.36f);
        p.GroundAmbient = Vec3(0.34f, 0.2f, 0.14f);
        return p;
    }();
    switch (theme) {
    case engine::BackdropTheme::Castle: return castle;
    case engine::BackdropTheme::Volcano: return volcano;
    case engine::BackdropTheme::Meadow: break;
    }
    return meadow;
}

ForwardRenderer::ForwardRenderer() : _palette(&PaletteOf(engine::BackdropTheme::Meadow)) {}

ForwardRenderer::~ForwardRenderer()
{
    // Names still at zero were never created, which is normal when Init failed or a feature was
    // not used. The OpenGL context that made the others has to be current here.
    if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
    if (_spriteBuffer) glDeleteBuffers(1, &_spriteBuffer);
    if (_spriteVao) glDeleteVertexArrays(1, &_spriteVao);
    if (_emptyVao) glDeleteVertexArrays(1, &_emptyVao);
    if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
    if (_shadowMap) glDeleteTextures(1, &_shadowMap);
    if (_stillShadowFbo) glDeleteFramebuffers(1, &_stillShadowFbo);
    if (_stillShadowMap) glDeleteTextures(1, &_stillShadowMap);
    if (_shadowInstanceBuffer) glDeleteBuffers(1, &_shadowInstanceBuffer);
    if (_backdropFbo) glDeleteFramebuffers(1, &_backdropFbo);
    if (_backdropImage) glDeleteTextures(1, &_backdropImage);
    if (_worldFbo) glDeleteFramebuffers(1, &_worldFbo);
    if (_worldImage) glDeleteTextures(1, &_worldImage);
    if (_worldDepth) glDeleteRenderbuffers(1, &_worldDepth);
}

bool ForwardRenderer::Init()
{
    // The plain mesh program and the meadow are built now, so a context that cannot
    // compile them fails here rather than mid-game.
    _ready = MeshProgram(0, false) && BackdropProgram(0, true) &&
             _spriteProgram.Build("sprite", shaders::SpriteVertex, shaders::SpriteFragment) &&
             _backdropCopyProgram.Build("backdrop copy", shaders::SkyVertex, shaders::BackdropCopyFragment) &&
             _edgeFilterProgram.Build("edge filter", shaders::SkyVertex, shaders::EdgeFilterFragment) &&
             _shadowMeshProgram.Build("shadow mesh", shaders::ShadowMeshVertex, shaders::ShadowFragment) &&
             _shadowRibbonProgram.Build("shadow ribbon", shaders::ShadowRibbonVertex, shaders::ShadowFragment);
    // The chain above stops at the first program that fails, and no buffers are made then. _ready
    // stays false, which turns RenderCameras and RenderCamera into no-ops.
    if (!_ready)
        return false;
    glGenBuffers(1, &_instanceBuffer);
    // Full-screen passes draw three vertices without any attributes, but a core profile still
    // wants a vertex array bound for that.
    glGenVertexArrays(1, &_emptyVao);
    glGenVertexArrays(1, &_spriteVao);
    glGenBuffers(1, &_spriteBuffer);
    glBindVertexArray(_spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, _spriteBuffer);
    // The vertex array records these offsets together with the buffer's name, not its storage.
    // Later glBufferData calls can therefore resize the buffer without setting up the attributes
    // again. Locations 0 to 2 have to match the sprite and shadow ribbon shaders.
    const GLsizei stride = sizeof(SpriteVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, Shape)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, Colour)));
    glBindVertexArray(0);

    // The shadow map starts as one texel (always "lit"), so the mesh shader's sampler has a
    // depth texture to read at low quality too; it grows on the first shadowed frame.
    _shadowMap = MakeShadowTexture(1);
    _sampledShadowMap = _shadowMap;
    _shadowSize = 1;
    glGenFramebuffers(1, &_shadowFbo);
    glGenFramebuffers(1, &_stillShadowFbo);
    glGenBuffers(1, &_shadowInstanceBuffer);
    // Pairs each shared primitive with its coarse shadow version, using the slot number as the
    // primitive type. GroupCasters looks meshes up here by address, and the raw pointers own
    // nothing, so both meshes have to outlive the renderer's use of them.
    for (size_t t = 0; t < _shadowProxies.size(); ++t) {
        const auto type = static_cast<engine::PrimitiveType>(t);
        _shadowProxies[t] = {engine::Mesh::Primitive(type).get(), engine::Mesh::ShadowPrimitive(type).get()};
    }
    return true;
}

// Redirects the cameras into an off-screen picture of the given size. On false the framebuffer
// that was bound stays bound, so the caller draws straight to it and must not call
// EndWorldPicture.
bool ForwardRenderer::BeginWorldPicture(Vec2 pixels)
{
    // A window with no area would ask for an attachment of size zero, which OpenGL treats as
    // incomplete, so each side is at least one pixel.
    const glm::ivec2 size = glm::max(glm::ivec2(pixels), glm::ivec2(1));
    if (size != _worldSize) {
        if (!_worldFbo) {
            glGenFramebuffers(1, &_worldFbo);
            glGenTextures(1, &_worldImage);
            glGenRenderbuffers(1, &_worldDepth);
        }
        glBindTexture(GL_TEXTURE_2D, _worldImage);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, _worldDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glBindFramebuffer(GL_FRAMEBUFFER, _worldFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _worldImage, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _worldDepth);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        _worldSize = complete ? size : glm::ivec2(-1);
        if (!complete) {
            engine::Log::Warning("the world's off-screen picture is incomplete on this OpenGL; drawing without the edge filter");
            return false;
        }
    }
    if (_worldSize.x < 0)
        return false;
    // Read on each call, since the caller may draw to a framebuffer other than the default one.
    // EndWorldPicture writes its result there.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_outputFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _worldFbo);
    // Whatever no camera covers stays as plain as it would on screen.
    glClearColor(0.84f, 0.93f, 1.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    _worldPicture = true;
    // Cleared for each frame; DrawBackdrop sets it when a camera leaves the backdrop to the edge
    // filter. Without the reset, a frame with no sky camera would get the previous backdrop.
    _backdropUnder = false;
    return true;
}

// Writes the finished picture to the framebuffer that BeginWorldPicture found bound. One triangle
// covers the screen, with depth test, culling and blending off so that it replaces each pixel.
void ForwardRenderer::EndWorldPicture()
{
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_outputFbo));
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    _worldPicture = false;
    _edgeFilterProgram.Use();
    glActiveTexture(GL_TEXTURE1);
    // The backdrop goes to unit 1 and the world to unit 0, matching the two sampler uniforms
    // below. Unit 0 is selected last because DrawBackdrop binds its textures without choosing a
    // unit.
    glBindTexture(GL_TEXTURE_2D, _backdropUnder ? _backdropImage : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _worldImage);
    glUniform1i(_edgeFilterProgram.Uniform("uImage"), 0);
    glUniform1i(_edgeFilterProgram.Uniform("uBackdrop"), 1);
    glUniform1f(_edgeFilterProgram.Uniform("uBackdropUnder"), _backdropUnder ? 1.0f : 0.0f);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.DrawCalls;
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // glClear obeys the depth mask, so leaving it off would keep the next frame's depth clear from
    // working.
    glDepthMask(GL_TRUE);
}

// Builds a variant of the mesh program when it is first asked for, and returns null if it does not
// compile. Pattern and shadow flag share one index: pattern 1 with shadows is 1 * 2 + 1 = 3, and 3
// / 2 and 3 % 2 give both back for the defines. Patterns out of range are clamped.
GlProgram* ForwardRenderer::MeshProgram(int pattern, bool shadows)
{
    const size_t index = static_cast<size_t>(std::clamp(pattern, 0, PatternCount - 1) * 2 + (shadows ? 1 : 0));
    if (!_meshTried[index]) {
        // Marked before the build, so a variant that fails is not compiled again on every frame;
        // later calls just return null.
        _meshTried[index] = true;
        _meshPrograms[index].Build("mesh", shaders::MeshVertex, shaders::MeshFragment,
                                   fmt::format("#define PATTERN {}\n#define SHADOWS {}\n", index / 2, index % 2 ? 2 : 0));
    }
    return _meshPrograms[index].Valid() ? &_meshPrograms[index] : nullptr;
}

// Works like MeshProgram, with the theme in place of the pattern and the detail flag in the lowest
// bit. DrawBackdrop skips its work when this returns null.
GlProgram* ForwardRenderer::BackdropProgram(int theme, bool detail)
{
    const size_t index = static_cast<size_t>(std::clamp(theme, 0, ThemeCount - 1) * 2 + (detail ? 1 : 0));
    if (!_backdropTried[index]) {
        _backdropTried[index] = true;
        _backdropPrograms[index].Build("backdrop", shaders::SkyVertex, shaders::BackdropFragment,
                                       fmt::format("#define THEME {}\n#define DETAIL {}\n", index / 2, index % 2));
    }
    return _backdropPrograms[index].Valid() ? &_backdropPrograms[index] : nullptr;
}

void ForwardRenderer::RenderCameras(engine::Engine& engine, Vec2 pixels)
{
    if (!_ready)
        return;
    glViewport(0, 0, static_cast<GLsizei>(pixels.x), static_cast<GLsizei>(pixels.y));
    engine::Scene& scene = engine.GetScene();
    const auto* settings = engine.TryService<engine::GraphicsSettings>();
    // Without a settings service the renderer runs at high quality. The value is read anew each
    // frame, so a change in the settings takes effect on the next one.
    Quality = settings ? settings->Quality : engine::GraphicsQuality::High;
    const auto* backdrop = scene.FindBehaviour<engine::Backdrop>();
    _theme = backdrop ? backdrop->Theme : engine::BackdropTheme::Meadow;
    // Set before any camera is drawn, because the backdrop and the mesh uniforms both read the
    // palette through this pointer.
    _palette = &PaletteOf(_theme);
    _time = engine.GetTime().time;
    _physicsBlend = engine.GetTime().physicsBlend;
    // By depth, equal depths in creation order (inserted in place: a stable sort would allocate).
    const bool filtered = Quality == engine::GraphicsQuality::High && BeginWorldPicture(pixels);
    // Clearing keeps the list's capacity, so a steady number of cameras allocates nothing here.
    _cameras.clear();
    const auto byDepth = [](const engine::Camera* a, const engine::Camera* b) { return a->Depth < b->Depth; };
    for (engine::Camera* c : scene.FindBehaviours<engine::Camera>())
        if (c->IsActiveAndEnabled())
            _cameras.insert(std::upper_bound(_cameras.begin(), _cameras.end(), c, byDepth), c);
    if (_cameras.empty()) {
        // Nothing looks at the scene: show a plain background rather than garbage.
        glClearColor(0.84f, 0.93f, 1.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Looked up once and shared by the cameras. RenderCamera still checks each renderer's state,
    // as a camera's callback can switch one off or start destroying it in between.
    const auto renderers = scene.FindBehaviours<engine::Renderer>();
    for (engine::Camera* camera : _cameras)
        RenderCamera(*camera, renderers, pixels);
    if (filtered)
        EndWorldPicture();
    if (++_frames % 120 == 0)
        _meshes.Collect();
}

void ForwardRenderer::RenderCamera(engine::Camera& camera, const engine::BehavioursOf<engine::Renderer>& renderers, Vec2 pixels)
{
    if (!_ready)
        return;
    // The callback below runs game code, which may destroy or disable this very camera. The
    // reference shows whether it still exists before it is touched again.
    engine::Ref<engine::Camera> alive(camera);
    camera.SendBeforeRender();
    if (!alive || !camera.IsActiveAndEnabled())
        return;
    ++_stats.Cameras;

    // Taken after the callback, so a camera moved there is drawn from its new place.
    const Mat4 view = camera.WorldToCameraMatrix();
    const Mat4 viewProjection = camera.ProjectionMatrix() * view;
    const Mat4 cameraToWorld = glm::inverse(view);
    const Vec3 eye(cameraToWorld[3]);
    const Vec3 right = glm::normalize(Vec3(cameraToWorld[0]));
    const Vec3 up = glm::normalize(Vec3(cameraToWorld[1]));
    const Vec3 forward = -glm::normalize(Vec3(cameraToWorld[2]));
    const engine::Frustum frustum(viewProjection);

    // Gather: meshes into batches, ribbons and billboards into vertex lists.
    for (Batch& b : _batches) {
        b.Models.clear();
        b.Moved.clear();
        b.Identity.clear();
    }
    // Keys of meshes and materials long gone are dropped once they outnumber the live ones.
    ++_gathers;
    // An entry survives if the previous gather used it. With 10 batch slots nothing is pruned
    // until there are more than 276 keys, so the sweep is rare.
    if (_batchIndex.size() > 2 * _batches.size() + 256)
        std::erase_if(_batchIndex, [&](const auto& entry) { return entry.second.Gather + 1 < _gathers; });
    _sprites.clear();
    _billboards.clear();
    _blobs.clear();
    size_t batchCount = 0;
    for (engine::Renderer* r : renderers) {
        if (!r->IsActiveAndEnabled() || r->IsDestroying())
            continue;
        // The layer picks one bit of the mask. Keeping only its low five bits holds the shift
        // below 32, beyond which it would be undefined; layer 33 thus tests bit 1.
        if (!(camera.CullingMask & (1u << (r->GetSceneObject().Layer() & 31))))
            continue;
        // What is dropped here is missing from the shadow pass too, since that works on the same
        // batches.
        if (!frustum.Intersects(r->WorldBounds()))
            continue;
        if (auto* mr = dynamic_cast<engine::MeshRenderer*>(r)) {
            const engine::Mesh* mesh = mr->GetMesh();
            if (!mesh || mesh->Indices().empty())
                continue;
            const Mat4 model = mr->GetTransform().DrawMatrix(_physicsBlend);
            // Meshes share a draw call when mesh, material and handedness match. A scale of (-1,
            // 1, 1) has a negative determinant and reverses the winding; as front faces are chosen
            // per draw call, such instances need a batch of their own.
            BatchKey key{mesh->Id(), mr->GetMaterial(), glm::determinant(glm::mat3(model)) < 0};
            auto [it, added] = _batchIndex.try_emplace(key);
            // A key from an earlier gather still holds an old slot number. Comparing gather
            // numbers shows it is stale, so the map does not have to be cleared for each camera.
            if (added || it->second.Gather != _gathers) {
                it->second = {batchCount, _gathers};
                if (batchCount == _batches.size())
                    _batches.emplace_back();
                _batches[batchCount].Mesh = mesh;
                _batches[batchCount].Material = key.Material;
                _batches[batchCount].Mirrored = key.Mirrored;
                ++batchCount;
            }
            Batch& batch = _batches[it->second.Index];
            batch.Models.push_back(model);
            // The three lists run in parallel: entry i of each belongs to the same instance.
            // GroupCasters uses the version to tell still casters from moving ones.
            batch.Moved.push_back(mr->GetTransform().Version());
            // Covers the renderer, its mesh and the mesh's version, so swapping or editing a mesh
            // changes the identity even when the transform holds still. That is how GroupCasters
            // learns that its cached map is out of date.
            batch.Identity.push_back(Mix(reinterpret_cast<uintptr_t>(mr) ^ Mix(mesh->Id() * 0x100000001b3ull + mesh->Version())));
        } else if (auto* line = dynamic_cast<engine::LineRenderer*>(r)) {
            AppendRibbon(*line, eye, forward, camera.Orthographic);
            ++_stats.LineRenderers;
        } else if (auto* ps = dynamic_cast<engine::ParticleSystem*>(r)) {
            AppendParticles(*ps, right, up);
        } else if (auto* blob = dynamic_cast<engine::ContactShadow*>(r)) {
            AppendContactShadow(*blob);
        }
    }
    // Taken before the billboards are added, so the first _ribbonVertices entries are ribbons
    // only. The shadow pass draws just that part, and particles cast nothing.
    _ribbonVertices = _sprites.size();
    _sprites.insert(_sprites.end(), _billboards.begin(), _billboards.end());
    // Has to come before the shadow pass, which reads the batch order made here and draws ribbons
    // from the uploaded sprite buffer.
    UploadInstances();

    // The conditions run from left to right, so the map is only drawn when all the others hold. A
    // depth-only camera does without shadows.
    _shadowsThisFrame = Quality == engine::GraphicsQuality::High && ShadowsEnabled && camera.Clear != engine::CameraClear::DepthOnly &&
                        RenderShadowMap(camera, eye);

    switch (camera.Clear) {
    case engine::CameraClear::Sky:
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawBackdrop(viewProjection, pixels);
        break;
    case engine::CameraClear::SolidColor:
        glClearColor(camera.ClearColor.r, camera.ClearColor.g, camera.ClearColor.b, camera.ClearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case engine::CameraClear::DepthOnly:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our meshes wind counter-clockwise in a left-handed world, which the flip into
    // view space turns clockwise on screen; a mirrored projection turns it back.
    glFrontFace(camera.InvertCulling ? GL_CCW : GL_CW);
    DrawMeshes(viewProjection, camera.InvertCulling, eye);
    DrawBlobs(viewProjection);
    DrawSprites(viewProjection);
    // Back to OpenGL's default, since DrawMeshes changes the winding from batch to batch.
    glFrontFace(GL_CCW);

    camera.SendAfterRender();
}

// Keeps the backdrop in a small image and redraws it only when something it depends on has
// changed; otherwise the stored image is used again. The depth test and depth writes are off, so
// the world drawn afterwards covers it everywhere.
void ForwardRenderer::DrawBackdrop(const Mat4& viewProjection, Vec2 pixels)
{
    const ThemePalette& p = *_palette;
    const int theme = ThemeIndex();
    const bool detail = Quality == engine::GraphicsQuality::High;
    GlProgram* program = BackdropProgram(theme, detail);
    if (!program)
        return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(_emptyVao);

    const int divisor = detail ? 3 : 4;
    // At high quality 1920 x 1080 becomes 640 x 360, at the lower ones 480 x 270. Rounding up,
    // with a minimum of one, keeps a tiny window from asking for an empty texture.
    const glm::ivec2 size = glm::max(glm::ivec2(glm::ceil(pixels / static_cast<float>(divisor))), glm::ivec2(1));
    if (!_backdropFbo) {
        glGenFramebuffers(1, &_backdropFbo);
        glGenTextures(1, &_backdropImage);
    }
    // Its moving bits (clouds, sails, banners, smoke, embers) step at BackdropRate; a view
    // that moves redraws it at once.
    const bool animate = detail && (_time < _backdropTime || _time >= _backdropTime + 1.0f / BackdropRate);
    bool redraw = animate || size != _backdropSize || _backdropPalette != _palette || _backdropDetail != detail ||
                  _backdropView != viewProjection;
    GLint previous = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    if (redraw) {
        // Only a redraw changes the framebuffer and viewport, so only then are they saved. They
        // may belong to the off-screen picture rather than the screen.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glGetIntegerv(GL_VIEWPORT, viewport);
        if (size != _backdropSize) {
            glBindTexture(GL_TEXTURE_2D, _backdropImage);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glBindFramebuffer(GL_FRAMEBUFFER, _backdropFbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _backdropImage, 0);
            _backdropSize = size;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, _backdropFbo);
        glViewport(0, 0, size.x, size.y);
        program->Use();
        const Mat4 inverse = glm::inverse(viewProjection);
        glUniformMatrix4fv(program->Uniform("uInverseViewProjection"), 1, GL_FALSE, &inverse[0][0]);
        glUniform3fv(program->Uniform("uSkyTop"), 1, &p.SkyTop[0]);
        glUniform3fv(program->Uniform("uHorizon"), 1, &p.Horizon[0]);
        glUniform3fv(program->Uniform("uGround"), 1, &p.Ground[0]);
        // A still picture at low quality: nothing in it moves.
        glUniform1f(program->Uniform("uTime"), detail ? _time : 0.0f);
        glUniform1f(program->Uniform("uGroundY"), GroundLevel);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++_stats.DrawCalls;
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        // Remembers what the image was drawn from, for the comparison on the next call. The size
        // is stored above, together with the new texture.
        _backdropView = viewProjection;
        _backdropTime = _time;
        _backdropPalette = _palette;
        _backdropDetail = detail;
    }
    if (_worldPicture) {
        // The edge filter lays the backdrop under the world as it writes the frame: the
        // picture keeps what is drawn over it with its coverage (blending keeps alpha).
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        _backdropUnder = true;
    } else {
        _backdropCopyProgram.Use();
        glBindTexture(GL_TEXTURE_2D, _backdropImage);
        glUniform1i(_backdropCopyProgram.Uniform("uImage"), 0);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++_stats.DrawCalls;
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glDepthMask(GL_TRUE);
}

// Packs the matrices of all batches into one buffer and sets the drawing order. Batches of 3 and 5
// instances start at 0 and 3. The pointers in the order stay valid until the next gather, because
// no batch slot is added before then.
void ForwardRenderer::UploadInstances()
{
    // Opaque batches first, then see-through ones over them.
    std::vector<Batch*>& order = _batchOrder;
    order.clear();
    _instances.clear();
    for (Batch& b : _batches) {
        if (b.Models.empty())
            continue;
        b.FirstInstance = _instances.size();
        _instances.insert(_instances.end(), b.Models.begin(), b.Models.end());
        order.push_back(&b);
    }
    // Opaque ones grouped by pattern, each pattern being a program of its own.
    const auto opaqueEnd = std::partition(order.begin(), order.end(), [](Batch* b) { return !IsTransparent(b->Material); });
    const auto pattern = [](const Batch* b) { return b->Material ? static_cast<int>(b->Material->Pattern) : 0; };
    std::sort(order.begin(), opaqueEnd, [&](const Batch* a, const Batch* b) {
        return pattern(a) != pattern(b) ? pattern(a) < pattern(b) : a->FirstInstance < b->FirstInstance;
    });
    std::sort(opaqueEnd, order.end(), [](const Batch* a, const Batch* b) { return a->FirstInstance < b->FirstInstance; });
    if (!_instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(Mat4)), _instances.data(), GL_STREAM_DRAW);
    }
    if (!_sprites.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, _spriteBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_sprites.size() * sizeof(SpriteVertex)), _sprites.data(), GL_STREAM_DRAW);
    }
}

// Fits the light's view around what the camera sees, brings the map of still casters up to date
// and adds the moving ones to a copy. Returns false when no mesh is in view or the framebuffers do
// not work; the meshes are then drawn without shadows.
bool ForwardRenderer::RenderShadowMap(const engine::Camera& camera, const Vec3& eye)
{
    if (_batchOrder.empty())
        return false;
    // The first shadowed frame swaps the one-texel map for full-size ones. The size is stored
    // before the framebuffers are tried, so a failure is not repeated, and ShadowsEnabled then
    // keeps later frames from coming here.
    if (_shadowSize != ShadowMapSize) {
        glDeleteTextures(1, &_shadowMap);
        _shadowMap = MakeShadowTexture(ShadowMapSize);
        _stillShadowMap = MakeShadowTexture(ShadowMapSize);
        _sampledShadowMap = _shadowMap;
        _shadowSize = ShadowMapSize;
        if (!AttachDepth(_shadowFbo, _shadowMap) || !AttachDepth(_stillShadowFbo, _stillShadowMap)) {
            engine::Log::Warning("the shadow map's framebuffer is incomplete on this OpenGL; drawing without shadows");
            ShadowsEnabled = false;
            return false;
        }
    }

    // Where the camera looks on the play plane, and how much of it it sees.
    const Mat4 cameraToWorld = glm::inverse(camera.WorldToCameraMatrix());
    const Vec3 forward = -glm::normalize(Vec3(cameraToWorld[2]));
    // Distance along the view to the plane z = 0. An eye at z = -20 looking with forward.z = 0.8
    // gives 25. A view almost parallel to the plane would divide by nearly zero, so it takes 20
    // instead.
    const float along = std::abs(forward.z) > 1e-3f ? std::clamp(-eye.z / forward.z, 1.0f, 200.0f) : 20.0f;
    const Vec3 focus = eye + forward * along;
    float halfHeight = camera.Orthographic ? camera.OrthographicSize : std::tan(glm::radians(camera.FieldOfView) * 0.5f) * along;
    // A little over the view's half diagonal: the box's centre lags the view's by up to
    // half a snapping step.
    float reach = (halfHeight * std::sqrt(1.0f + camera.Aspect() * camera.Aspect()) + 3.0f) * 1.06f;
    // In steps of a fifth of an octave, so a slow zoom re-fits the map only now and then.
    reach = std::exp2(std::ceil(std::log2(std::max(reach, 1.0f)) * 5.0f) / 5.0f);

    const Vec3 direction = glm::normalize(Light.Direction);
    // lookAt needs an up vector that is not parallel to the view. When the light falls almost
    // straight down or up, the z axis takes over from y.
    const Mat4 lightView = glm::lookAt(-direction * 300.0f, Vec3(0), std::abs(direction.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0));
    Vec3 centre = Vec3(lightView * Vec4(focus, 1.0f));
    // The centre moves in steps of whole texels, so the map's texels stay on the same spots
    // of the world and shadows do not swim; 32 of them at a time, so a camera shaking
    // within a step keeps the cached map.
    const float step = 32.0f * 2.0f * reach / static_cast<float>(ShadowMapSize);
    // For a reach of 27.9 a step is 64 * 27.9 / 1024, about 1.74 units, so a centre.x of 10 is
    // rounded to six steps, about 10.46.
    centre.x = std::round(centre.x / step) * step;
    centre.y = std::round(centre.y / step) * step;
    const Mat4 lightProjection = glm::ortho(centre.x - reach, centre.x + reach, centre.y - reach, centre.y + reach,
                                            -centre.z - 120.0f, -centre.z + 120.0f);
    _lightViewProjection = lightProjection * lightView;
    _shadowReach = reach;

    // Must follow the new light matrix, which it compares with the one the still map was drawn
    // with. It also fills the groups that the loop below and DrawCasters read.
    const bool redrawStill = GroupCasters();
    bool moving = _ribbonVertices > 0;
    for (size_t g = 0; g < _shadowGroupCount; ++g)
        moving = moving || _shadowGroups[g].MovingCount > 0;

    GLint previous = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glViewport(0, 0, ShadowMapSize, ShadowMapSize);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, more on steep slopes, so that
    // surfaces do not shadow themselves in stripes.
    glPolygonOffset(1.5f, 3.0f);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    _shadowMeshProgram.Use();
    glUniformMatrix4fv(_shadowMeshProgram.Uniform("uLightViewProjection"), 1, GL_FALSE, &_lightViewProjection[0][0]);
    if (redrawStill) {
        glBindFramebuffer(GL_FRAMEBUFFER, _stillShadowFbo);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(true);
    }
    // With nothing in motion the still map serves as it is, and both the copy and the second pass
    // are saved.
    _sampledShadowMap = _stillShadowMap;
    if (moving) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _stillShadowFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _shadowFbo);
        // The copy covers the whole map, so the target needs no clear. OpenGL copies depth only
        // with nearest filtering and between equal formats, which holds because MakeShadowTexture
        // makes both maps.
        glBlitFramebuffer(0, 0, ShadowMapSize, ShadowMapSize, 0, 0, ShadowMapSize, ShadowMapSize, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        // The lines above bound reading and drawing separately; this points both at the map that
        // receives the moving casters.
        glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
        DrawCasters(false);
        if (_ribbonVertices > 0) {
            // Ropes cast too (aim guides are unlit ribbons of their own and would as well; they
            // are thin and rarely near the ground).
            _shadowRibbonProgram.Use();
            glUniformMatrix4fv(_shadowRibbonProgram.Uniform("uLightViewProjection"), 1, GL_FALSE, &_lightViewProjection[0][0]);
            glBindVertexArray(_spriteVao);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_ribbonVertices));
            ++_stats.DrawCalls;
        }
        _sampledShadowMap = _shadowMap;
    }
    glBindVertexArray(0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return true;
}

// Splits the casters into still and moving ones, decides whether the still map has to be drawn
// again, and lays out their matrices by caster mesh. A caster is still when its version is at most
// _still.Threshold. Returns true when the still map is to be redrawn.
bool ForwardRenderer::GroupCasters()
{
    // Casters no newer than this have held still for the last StillFrames frames.
    uint64_t& slot = _newestMoves[_shadowFrames++ % StillFrames];
    // The ring slot holds the newest version seen StillFrames calls ago. It is read before this
    // call's value replaces it below.
    const uint64_t settled = slot;
    uint64_t newest = 0, signature = 0;
    size_t count = 0, moving = 0, settledMoving = 0;
    // Counts both sides of a threshold: at 100, a caster with version 90 is still and one with 105
    // is moving. The signature is a plain sum, so the order of the batches does not matter, and a
    // caster that leaves or arrives changes it along with the count.
    const auto tally = [&](uint64_t threshold) {
        newest = signature = 0;
        count = moving = settledMoving = 0;
        for (const Batch* b : _batchOrder) {
            if (!CastsShadow(b->Material))
                continue;
            for (size_t i = 0; i < b->Moved.size(); ++i) {
                newest = std::max(newest, b->Moved[i]);
                if (b->Moved[i] <= threshold) {
                    signature += b->Identity[i];
                    ++count;
                } else {
                    ++moving;
                    settledMoving += b->Moved[i] <= settled ? 1 : 0;
                }
            }
        }
    };
    tally(_still.Threshold);
    slot = newest;
    // Drawn again when the still ones are not what the map shows, or when enough of the
    // moving ones have come to rest to be worth baking in.
    const bool redraw = !_still.Valid || _still.LightViewProjection != _lightViewProjection || signature != _still.Signature ||
                        count != _still.Count || (settledMoving > 0 && settledMoving * 2 >= moving);
    if (redraw) {
        // The threshold moves to the settled version, so the signature and count have to be taken
        // again for the new split. Casters that moved more recently stay on the moving side, as
        // they would soon make the map stale.
        tally(settled);
        _still = {true, _lightViewProjection, settled, signature, count};
    }

    // Each batch's casters into the group of its caster mesh, counted first, then laid out
    // in one list (still ones only when they are drawn again), so no list grows per group.
    _shadowGroupCount = 0;
    _batchGroups.clear();
    for (const Batch* b : _batchOrder) {
        if (!CastsShadow(b->Material)) {
            // A batch that casts nothing still gets an entry, so that _batchGroups keeps matching
            // _batchOrder index by index.
            _batchGroups.push_back(SIZE_MAX);
            continue;
        }
        // A shared primitive casts through its coarse twin: the map sees only outlines.
        const engine::Mesh* caster = b->Mesh;
        for (const auto& [primitive, twin] : _shadowProxies)
            if (primitive == caster) {
                caster = twin;
                break;
            }
        size_t g = 0;
        while (g < _shadowGroupCount && _shadowGroups[g].Caster != caster)
            ++g;
        if (g == _shadowGroupCount) {
            if (g == _shadowGroups.size())
                _shadowGroups.emplace_back();
            // Group slots are reused from call to call, and assigning a new value wipes the old
            // counts.
            _shadowGroups[g] = {caster};
            ++_shadowGroupCount;
        }
        _batchGroups.push_back(g);
        for (uint64_t moved : b->Moved) {
            if (moved > _still.Threshold)
                ++_shadowGroups[g].MovingCount;
            else if (redraw)
                ++_shadowGroups[g].StillCount;
        }
    }
    size_t total = 0;
    // Each group takes its still matrices first, then its moving ones. With 3 still and 2 moving
    // in one group and 1 and 4 in the next, the still parts start at 0 and 5, the moving ones at 3
    // and 6, and the total is 10.
    for (size_t g = 0; g < _shadowGroupCount; ++g) {
        ShadowGroup& group = _shadowGroups[g];
        group.FirstStill = total;
        group.FirstMoving = total + group.StillCount;
        total = group.FirstMoving + group.MovingCount;
        group.StillCount = group.MovingCount = 0; // counted again as they are placed
    }
    _shadowInstances.resize(total);
    for (size_t k = 0; k < _batchOrder.size(); ++k) {
        if (_batchGroups[k] == SIZE_MAX)
            continue;
        const Batch& b = *_batchOrder[k];
        ShadowGroup& group = _shadowGroups[_batchGroups[k]];
        for (size_t i = 0; i < b.Models.size(); ++i) {
            // The same tests as in the counting loop, and they must remain so: the list has
            // exactly the room that was counted there.
            if (b.Moved[i] > _still.Threshold)
                _shadowInstances[group.FirstMoving + group.MovingCount++] = b.Models[i];
            else if (redraw)
                _shadowInstances[group.FirstStill + group.StillCount++] = b.Models[i];
        }
    }
    if (total > 0) {
        glBindBuffer(GL_ARRAY_BUFFER, _shadowInstanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total * sizeof(Mat4)), _shadowInstances.data(), GL_STREAM_DRAW);
    }
    return redraw;
}

// Draws one side of the groups into the depth framebuffer that is bound, with the program and
// light matrix already set by RenderShadowMap.
void ForwardRenderer::DrawCasters(bool still)
{
    for (size_t g = 0; g < _shadowGroupCount; ++g) {
        const ShadowGroup& group = _shadowGroups[g];
        const size_t count = still ? group.StillCount : group.MovingCount;
        if (count == 0)
            continue;
        const GlMeshCache::Entry* gpu = _meshes.Get(*group.Caster);
        if (!gpu)
            continue;
        glBindVertexArray(gpu->Vao);
        // glVertexAttribPointer stores whichever array buffer is bound at that moment, so this has
        // to come before the loop. DrawMeshes points the same slots of the same vertex arrays at
        // its own buffer, which is why both set them before each draw.
        glBindBuffer(GL_ARRAY_BUFFER, _shadowInstanceBuffer);
        const size_t first = still ? group.FirstStill : group.FirstMoving;
        for (GLuint i = 0; i < 4; ++i) {
            // A matrix fills four attribute slots, one per column. For a first instance of 5,
            // column 2 starts at 5 * 64 + 2 * 16 = 352 bytes.
            const size_t offset = first * sizeof(Mat4) + i * sizeof(Vec4);
            glVertexAttribPointer(InstanceSlot + i, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4), reinterpret_cast<void*>(offset));
        }
        glDrawElementsInstanced(GL_TRIANGLES, gpu->IndexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
        ++_stats.DrawCalls;
    }
}

// Sets what stays the same for all batches of a program. Uniforms belong to the program in use, so
// DrawMeshes calls this each time it switches to another one.
void ForwardRenderer::SetFrameUniforms(GlProgram& program, const Mat4& viewProjection, const Vec3& eye)
{
    const ThemePalette& palette = *_palette;
    program.Use();
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glUniformMatrix4fv(program.Uniform("uLightViewProjection"), 1, GL_FALSE, &_lightViewProjection[0][0]);
    Vec3 light = glm::normalize(Light.Direction);
    glUniform3fv(program.Uniform("uLightDirection"), 1, &light[0]);
    glUniform3fv(program.Uniform("uLightColour"), 1, &palette.LightColour[0]);
    glUniform3fv(program.Uniform("uSkyAmbient"), 1, &palette.SkyAmbient[0]);
    glUniform3fv(program.Uniform("uGroundAmbient"), 1, &palette.GroundAmbient[0]);
    glUniform3fv(program.Uniform("uRimColour"), 1, &palette.Rim[0]);
    glUniform3fv(program.Uniform("uEye"), 1, &eye[0]);
    glUniform1f(program.Uniform("uTime"), _time);
    glUniform1i(program.Uniform("uTheme"), ThemeIndex());
    const float texel = 1.0f / static_cast<float>(std::max(_shadowSize, 1));
    // A texel and a half of the map in world units (it spans 2 * reach).
    glUniform1f(program.Uniform("uShadowNormalOffset"), _shadowsThisFrame ? 3.0f * _shadowReach * texel : 0.0f);
    glUniform1i(program.Uniform("uShadowMap"), 1);
}

// Draws the batches in the order UploadInstances made: opaque ones by pattern, which keeps program
// changes few, then the see-through ones.
void ForwardRenderer::DrawMeshes(const Mat4& viewProjection, bool invertCulling, const Vec3& eye)
{
    const std::vector<Batch*>& order = _batchOrder;
    if (order.empty())
        return;
    glActiveTexture(GL_TEXTURE1);
    // Something is bound even without shadows, because the program's depth sampler needs a depth
    // texture to refer to.
    glBindTexture(GL_TEXTURE_2D, _shadowsThisFrame ? _sampledShadowMap : _shadowMap);
    glActiveTexture(GL_TEXTURE0);

    GlProgram* current = nullptr;
    GLint colourSlot = -1, unlitSlot = -1, rimSlot = -1, emissionSlot = -1, glossSlot = -1, toonSlot = -1;
    bool blending = false;
    glDisable(GL_BLEND);
    for (Batch* b : order) {
        const GlMeshCache::Entry* gpu = _meshes.Get(*b->Mesh);
        if (!gpu)
            continue;
        const engine::Material* m = b->Material;
        GlProgram* program = MeshProgram(m ? static_cast<int>(m->Pattern) : 0, _shadowsThisFrame);
        // A variant that did not compile falls back to the plain program that Init has already
        // built, so the mesh shows without its pattern or shadows rather than not at all.
        if (!program && !(program = MeshProgram(0, false)))
            continue;
        if (program != current) {
            current = program;
            SetFrameUniforms(*program, viewProjection, eye);
            // Uniform locations differ from program to program, so they are fetched again at each
            // switch and reused for the batches that follow.
            colourSlot = program->Uniform("uColour");
            unlitSlot = program->Uniform("uUnlit");
            rimSlot = program->Uniform("uRim");
            emissionSlot = program->Uniform("uEmission");
            glossSlot = program->Uniform("uGloss");
            toonSlot = program->Uniform("uToon");
        }
        // Happens at most once per call, as the see-through batches come last. With depth writes
        // off, they are still hidden by opaque meshes but do not hide one another.
        if (IsTransparent(m) && !blending) {
            blending = true;
            glEnable(GL_BLEND);
            // Alpha has factors of its own so that it adds up as coverage: 0.5 drawn over 0.5
            // gives 0.5 + 0.5 * 0.5 = 0.75. The edge filter gets the backdrop's share from that.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        // A mirrored projection and a mirrored mesh each reverse the winding, so together they
        // cancel out and the usual clockwise front face applies.
        glFrontFace(invertCulling != b->Mirrored ? GL_CCW : GL_CW);
        glBindVertexArray(gpu->Vao);
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        for (GLuint i = 0; i < 4; ++i) {
            size_t offset = b->FirstInstance * sizeof(Mat4) + i * sizeof(Vec4);
            glVertexAttribPointer(InstanceSlot + i, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4), reinterpret_cast<void*>(offset));
        }
        const engine::Color& c = m ? m->Colour : defaultColour;
        glUniform4f(colourSlot, c.r, c.g, c.b, c.a);
        glUniform1f(unlitSlot, m && m->Unlit ? 1.0f : 0.0f);
        glUniform1f(rimSlot, m ? m->Rim : 0.3f);
        // Emission can come from the field or from the material's named value; the larger one
        // counts.
        glUniform1f(emissionSlot, m ? std::max(m->Emission, m->GetFloat("emission")) : 0.0f);
        glUniform1f(glossSlot, m ? m->GetFloat("glossiness") : 0.0f);
        glUniform1i(toonSlot, m && m->Shading == engine::ShadingModel::Toon ? 1 : 0);
        const auto count = static_cast<GLsizei>(b->Models.size());
        glDrawElementsInstanced(GL_TRIANGLES, gpu->IndexCount, GL_UNSIGNED_INT, nullptr, count);
        ++_stats.DrawCalls;
        ++_stats.MeshBatches;
        _stats.MeshInstances += count;
        _stats.Triangles += gpu->IndexCount / 3 * count;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void ForwardRenderer::AppendContactShadow(const engine::ContactShadow& shadow)
{
    const float weight = shadow.Weight();
    if (weight <= 0.0f)
        return;
    // Lies on the ground, a touch above it; wider than deep, smaller and fainter higher up.
    const Vec3 at = shadow.GroundPoint() + Vec3(0, 0.02f, 0);
    // At full weight the blob has the given radius; at a weight of 0.5 it is 0.775 of that. Its
    // alpha shrinks with the weight as well, so a strength of 0.6 then gives 0.3.
    const float rx = shadow.Radius * (0.55f + 0.45f * weight), rz = rx * 0.55f;
    const Vec4 colour(0.05f, 0.04f, 0.06f, shadow.Strength * weight);
    const SpriteVertex a{at + Vec3(-rx, 0, -rz), Vec2(-1, -1), colour}, b{at + Vec3(rx, 0, -rz), Vec2(1, -1), colour};
    const SpriteVertex c{at + Vec3(rx, 0, rz), Vec2(1, 1), colour}, d{at + Vec3(-rx, 0, rz), Vec2(-1, 1), colour};
    _blobs.insert(_blobs.end(), {a, b, c, a, c, d});
}

// Runs after the meshes, so the blobs darken the ground already drawn, and before the ribbons and
// particles, which go over them.
void ForwardRenderer::DrawBlobs(const Mat4& viewProjection)
{
    if (_blobs.empty())
        return;
    _spriteProgram.Use();
    glUniformMatrix4fv(_spriteProgram.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glUniform1f(_spriteProgram.Uniform("uSoftness"), 1.0f);
    glBindVertexArray(_spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, _spriteBuffer);
    // Placed after the ribbons and billboards in the same buffer.
    const GLintptr offset = static_cast<GLintptr>(_sprites.size() * sizeof(SpriteVertex));
    // Allocating new storage drops what UploadInstances put there, so the sprites are written
    // again at the start. DrawSprites runs next and expects them from vertex 0.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>((_sprites.size() + _blobs.size()) * sizeof(SpriteVertex)), nullptr, GL_STREAM_DRAW);
    if (!_sprites.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, offset, _sprites.data());
    glBufferSubData(GL_ARRAY_BUFFER, offset, static_cast<GLsizeiptr>(_blobs.size() * sizeof(SpriteVertex)), _blobs.data());
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(_sprites.size()), static_cast<GLsizei>(_blobs.size()));
    ++_stats.DrawCalls;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Turns a line into a flat strip that faces the camera, with six vertices per segment: 5 points
// give 24. The scratch lists are members, so their memory is reused from line to line.
void ForwardRenderer::AppendRibbon(const engine::LineRenderer& line, const Vec3& eye, const Vec3& viewForward, bool orthographic)
{
    std::vector<Vec3>& points = _ribbonPoints;
    points = line.WorldPositions();
    if (line.Loop && points.size() > 2)
        points.push_back(points.front());
    const size_t n = points.size();
    // One point has no direction, and the division by n - 1 below would be by zero.
    if (n < 2)
        return;
    engine::Color tint = line.GetMaterial() ? line.GetMaterial()->Colour : engine::Color::White();
    // Left and right edge of the ribbon at each point.
    std::vector<Vec3>& left = _ribbonLeft;
    std::vector<Vec3>& rightEdge = _ribbonRight;
    std::vector<Vec4>& colours = _ribbonColours;
    left.resize(n);
    rightEdge.resize(n);
    colours.resize(n);
    Vec3 lastSide(0, 1, 0);
    for (size_t i = 0; i < n; ++i) {
        // The direction at a point runs from its previous neighbour to its next one, which smooths
        // the bends. The ends have one neighbour and use the point itself for the other.
        Vec3 tangent = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        Vec3 toEye = orthographic ? -viewForward : eye - points[i];
        Vec3 side = glm::cross(tangent, toEye);
        float len = glm::length(side);
        // The cross product vanishes when neighbouring points coincide or the line heads straight
        // for the eye. The last good side then carries on, or the y axis at the start of the line.
        side = len > 1e-8f ? side / len : lastSide;
        lastSide = side;
        // Runs from 0 to 1 by point number, not by length: the third of 5 points is at 0.5 however
        // far apart they lie.
        float t = static_cast<float>(i) / static_cast<float>(n - 1);
        float half = line.WidthAt(t) * 0.5f;
        left[i] = points[i] - side * half;
        rightEdge[i] = points[i] + side * half;
        engine::Color c = line.ColourAt(t);
        colours[i] = Vec4(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a);
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        const SpriteVertex a{left[i], Vec2(0), colours[i]}, b{rightEdge[i], Vec2(0), colours[i]};
        const SpriteVertex c{rightEdge[i + 1], Vec2(0), colours[i + 1]}, d{left[i + 1], Vec2(0), colours[i + 1]};
        _sprites.insert(_sprites.end(), {a, b, c, a, c, d});
    }
}

// Adds one quad per particle, facing the camera, to a list apart from the ribbons, so that those
// stay together at the front of the sprite buffer.
void ForwardRenderer::AppendParticles(const engine::ParticleSystem& ps, const Vec3& right, const Vec3& up)
{
    engine::Color tint = ps.GetMaterial() ? ps.GetMaterial()->Colour : engine::Color::White();
    for (const auto& p : ps.Particles()) {
        engine::Color c = ps.ParticleColour(p);
        Vec4 colour(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a);
        const float size = ps.ParticleSize(p);
        // Turned by the particle's angle in the view plane, long by the system's stretch.
        const float cosA = std::cos(p.Angle), sinA = std::sin(p.Angle);
        // At angle 0 the long side lies along the camera's right, at 90 degrees along its up. A
        // size of 2 with a stretch of 3 makes half sides of 3 and 1.
        Vec3 r = (right * cosA + up * sinA) * (size * ps.Stretch * 0.5f), u = (up * cosA - right * sinA) * (size * 0.5f);
        const SpriteVertex a{p.Position - r - u, Vec2(-1, -1), colour}, b{p.Position + r - u, Vec2(1, -1), colour};
        const SpriteVertex cc{p.Position + r + u, Vec2(1, 1), colour}, d{p.Position - r + u, Vec2(-1, 1), colour};
        _billboards.insert(_billboards.end(), {a, b, cc, a, cc, d});
        ++_stats.Particles;
    }
}

// Draws ribbons and billboards in one call from the start of the buffer. They are tested against
// the world's depth but do not write any, so they do not cut holes into each other.
void ForwardRenderer::DrawSprites(const Mat4& viewProjection)
{
    if (_sprites.empty())
        return;
    _spriteProgram.Use();
    glUniformMatrix4fv(_spriteProgram.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glUniform1f(_spriteProgram.Uniform("uSoftness"), 0.0f);
    glBindVertexArray(_spriteVao);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_sprites.size()));
    ++_stats.DrawCalls;
    _stats.Triangles += static_cast<int>(_sprites.size() / 3);
    // Depth writes have to be on again before the next camera clears its depth buffer.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

} // namespace render
