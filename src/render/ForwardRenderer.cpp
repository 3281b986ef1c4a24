/*
 * Draws the scene once for each active camera. RenderCameras orders the cameras and hands each to
 * RenderCamera, which clears the target, gathers visible renderers into mesh batches and one
 * sprite vertex list, then draws the meshes and the sprites over them. The lists are members
 * reused between passes, so each camera overwrites what the one before gathered. Init must succeed
 * first, and all of it needs the GL context to be current.
 */
#include "render/ForwardRenderer.h"

#include "engine/graphics/Camera.h"
#include "engine/core/Engine.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/platform/Log.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "render/Shaders.h"

#include <algorithm>

namespace render {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

Vec3 ToVec3(const engine::Color& c) { return {c.r, c.g, c.b}; }

// A renderer without a material draws in this neutral light grey.
const engine::Color defaultColour{0.8f, 0.8f, 0.8f, 1};

// Alpha from 0.999 up counts as opaque, so a tiny rounding error does not move a material into the
// blended group. A null material is opaque.
bool IsTransparent(const engine::Material* m) { return m && m->Colour.a < 0.999f; }

} // namespace

ForwardRenderer::ForwardRenderer() = default;

ForwardRenderer::~ForwardRenderer()
{
    // A zero name means Init never got as far as creating the object.
    if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
    if (_spriteBuffer) glDeleteBuffers(1, &_spriteBuffer);
    if (_spriteVao) glDeleteVertexArrays(1, &_spriteVao);
    if (_emptyVao) glDeleteVertexArrays(1, &_emptyVao);
}

bool ForwardRenderer::Init()
{
    // The chain stops at the first program that fails to build, and no buffers are created then.
    _ready = _meshProgram.Build("mesh", shaders::MeshVertex, shaders::MeshFragment) &&
             _spriteProgram.Build("sprite", shaders::SpriteVertex, shaders::SpriteFragment) &&
             _skyProgram.Build("sky", shaders::SkyVertex, shaders::SkyFragment);
    if (!_ready)
        return false;
    glGenBuffers(1, &_instanceBuffer);
    // A core profile refuses to draw without a bound vertex array, even when no attribute is read,
    // as in DrawSky.
    glGenVertexArrays(1, &_emptyVao);
    glGenVertexArrays(1, &_spriteVao);
    glGenBuffers(1, &_spriteBuffer);
    glBindVertexArray(_spriteVao);
    // Bound before the attribute calls because each pointer records the buffer that is bound at
    // that moment.
    glBindBuffer(GL_ARRAY_BUFFER, _spriteBuffer);
    const GLsizei stride = sizeof(SpriteVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, Shape)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, Colour)));
    glBindVertexArray(0);
    return true;
}

void ForwardRenderer::RenderCameras(engine::Engine& engine, Vec2 pixels)
{
    if (!_ready)
        return;
    glViewport(0, 0, static_cast<GLsizei>(pixels.x), static_cast<GLsizei>(pixels.y));
    engine::Scene& scene = engine.GetScene();
    // By depth, equal depths in creation order (inserted in place: a stable sort would allocate).
    _cameras.clear();
    const auto byDepth = [](const engine::Camera* a, const engine::Camera* b) { return a->Depth < b->Depth; };
    // Higher depths draw later, so they land on top. With depths 0 and 1 listed, another 0 goes
    // between them.
    for (engine::Camera* c : scene.FindBehaviours<engine::Camera>())
        if (c->IsActiveAndEnabled())
            _cameras.insert(std::upper_bound(_cameras.begin(), _cameras.end(), c, byDepth), c);
    if (_cameras.empty()) {
        // Nothing looks at the scene: show a plain background rather than garbage.
        glClearColor(0.84f, 0.93f, 1.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    const auto renderers = scene.FindBehaviours<engine::Renderer>();
    for (engine::Camera* camera : _cameras)
        RenderCamera(*camera, renderers, pixels);
    // Runs after the last camera, so the mesh cache is not collected between a gather and its
    // draw.
    if (++_frames % 120 == 0)
        _meshes.Collect();
}

void ForwardRenderer::RenderCamera(engine::Camera& camera, const engine::BehavioursOf<engine::Renderer>& renderers, Vec2 pixels)
{
    if (!_ready)
        return;
    // The callback may destroy or disable the camera, so the handle is tested before the camera is
    // touched again.
    engine::Ref<engine::Camera> alive(camera);
    camera.SendBeforeRender();
    if (!alive || !camera.IsActiveAndEnabled())
        return;
    ++_stats.Cameras;

    // Read after the callback, so a camera moved there is drawn from its new place in this frame.
    const Mat4 view = camera.WorldToCameraMatrix();
    const Mat4 viewProjection = camera.ProjectionMatrix() * view;
    const Mat4 cameraToWorld = glm::inverse(view);
    // The columns of the inverse view matrix are the camera's right, up and backward axes and its
    // position. The third is negated because view space looks down its negative z axis.
    const Vec3 eye(cameraToWorld[3]);
    const Vec3 right = glm::normalize(Vec3(cameraToWorld[0]));
    const Vec3 up = glm::normalize(Vec3(cameraToWorld[1]));
    const Vec3 forward = -glm::normalize(Vec3(cameraToWorld[2]));
    const engine::Frustum frustum(viewProjection);

    switch (camera.Clear) {
    case engine::CameraClear::Sky:
        // The sky paints the colour itself, so only depth needs clearing.
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawSky(camera);
        break;
    case engine::CameraClear::SolidColor:
        glClearColor(camera.ClearColor.r, camera.ClearColor.g, camera.ClearColor.b, camera.ClearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    // Keeps the colours that earlier cameras drew, so this camera layers its picture over theirs.
    case engine::CameraClear::DepthOnly:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    }

    // Gather: meshes into batches, ribbons and billboards into one vertex list.
    for (Batch& b : _batches)
        b.Models.clear();
    // Keys of meshes and materials long gone are dropped once they outnumber the live ones.
    ++_gathers;
    // With 100 batch slots the purge starts above 456 keys. In gather 10 it keeps keys stamped 9
    // and drops those stamped 8 or lower. A gather is one camera pass, not one frame.
    if (_batchIndex.size() > 2 * _batches.size() + 256)
        std::erase_if(_batchIndex, [&](const auto& entry) { return entry.second.Gather + 1 < _gathers; });
    _sprites.clear();
    // Counts the slots filled in this pass. Slots past it keep empty model lists, which DrawMeshes
    // skips.
    size_t batchCount = 0;
    for (engine::Renderer* r : renderers) {
        // Checked here, after SendBeforeRender, because the renderer list was fetched before any
        // camera callback ran.
        if (!r->IsActiveAndEnabled() || r->IsDestroying())
            continue;
        // Layer 3 is drawn when the mask contains 8. The 31 keeps the shift within 32 bits.
        if (!(camera.CullingMask & (1u << (r->GetSceneObject().Layer() & 31))))
            continue;
        if (!frustum.Intersects(r->WorldBounds()))
            continue;
        if (auto* mr = dynamic_cast<engine::MeshRenderer*>(r)) {
            const engine::Mesh* mesh = mr->GetMesh();
            if (!mesh || mesh->Indices().empty())
                continue;
            const Mat4 model = mr->GetTransform().LocalToWorld();
            // A negative determinant means the model is mirrored: scale (-1, 1, 1) gives -1. Its
            // triangles wind the other way, and one instanced draw has a single front-face
            // setting, so mirrored copies get their own batch.
            BatchKey key{mesh->Id(), mr->GetMaterial(), glm::determinant(glm::mat3(model)) < 0};
            auto [it, added] = _batchIndex.try_emplace(key);
            // A key from an earlier gather still holds that pass's slot number, so it is given a
            // fresh slot just like a new key.
            if (added || it->second.Gather != _gathers) {
                it->second = {batchCount, _gathers};
                if (batchCount == _batches.size())
                    _batches.emplace_back();
                _batches[batchCount].Mesh = mesh;
                _batches[batchCount].Material = key.Material;
                _batches[batchCount].Mirrored = key.Mirrored;
                ++batchCount;
            }
            _batches[it->second.Index].Models.push_back(model);
        } else if (auto* line = dynamic_cast<engine::LineRenderer*>(r)) {
            AppendRibbon(*line, eye, forward, camera.Orthographic);
            ++_stats.LineRenderers;
        } else if (auto* ps = dynamic_cast<engine::ParticleSystem*>(r)) {
            AppendParticles(*ps, right, up);
        }
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our meshes wind counter-clockwise in a left-handed world, which the flip into
    // view space turns clockwise on screen; a mirrored projection turns it back.
    glFrontFace(camera.InvertCulling ? GL_CCW : GL_CW);
    // Meshes go first because they fill the depth buffer that hides the sprites behind them.
    DrawMeshes(viewProjection, camera.InvertCulling);
    DrawSprites(viewProjection);
    glFrontFace(GL_CCW);

    camera.SendAfterRender();
}

void ForwardRenderer::DrawSky(const engine::Camera& camera)
{
    _skyProgram.Use();
    glUniform3fv(_skyProgram.Uniform("uTop"), 1, &ToVec3(camera.SkyTop)[0]);
    glUniform3fv(_skyProgram.Uniform("uBottom"), 1, &ToVec3(camera.SkyBottom)[0]);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.DrawCalls;
    // Depth writes must be back on before the next pass, since glClear leaves depth untouched
    // while they are off.
    glDepthMask(GL_TRUE);
}

void ForwardRenderer::DrawMeshes(const Mat4& viewProjection, bool invertCulling)
{
    // Opaque batches first, then see-through ones over them.
    std::vector<Batch*>& order = _batchOrder;
    order.clear();
    _instances.clear();
    for (Batch& b : _batches) {
        if (b.Models.empty())
            continue;
        // All batches share one instance buffer: batches of 3 and 5 models start at instances 0
        // and 3.
        b.FirstInstance = _instances.size();
        _instances.insert(_instances.end(), b.Models.begin(), b.Models.end());
        order.push_back(&b);
    }
    if (order.empty())
        return;
    // Being stable, it leaves each group in the order it was gathered.
    std::stable_partition(order.begin(), order.end(), [](Batch* b) { return !IsTransparent(b->Material); });

    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(Mat4)), _instances.data(), GL_STREAM_DRAW);

    _meshProgram.Use();
    glUniformMatrix4fv(_meshProgram.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    Vec3 light = glm::normalize(Light.Direction);
    glUniform3fv(_meshProgram.Uniform("uLightDirection"), 1, &light[0]);
    glUniform3fv(_meshProgram.Uniform("uLightColour"), 1, &ToVec3(Light.Colour)[0]);
    glUniform3fv(_meshProgram.Uniform("uAmbient"), 1, &ToVec3(Light.Ambient)[0]);
    const GLint colourSlot = _meshProgram.Uniform("uColour");
    const GLint unlitSlot = _meshProgram.Uniform("uUnlit");

    bool blending = false;
    glDisable(GL_BLEND);
    for (Batch* b : order) {
        // A batch without a GPU entry is skipped; its matrices stay in the buffer, so the other
        // offsets still hold.
        const GlMeshCache::Entry* gpu = _meshes.Get(*b->Mesh);
        if (!gpu)
            continue;
        // The see-through batches are all at the end, so this switch happens once and lasts for
        // the rest of the loop. They still test depth but do not write it, so they cannot hide one
        // another.
        if (IsTransparent(b->Material) && !blending) {
            blending = true;
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        // Mirrored projection and mirrored model cancel out: when both are true the winding is
        // clockwise again.
        glFrontFace(invertCulling != b->Mirrored ? GL_CCW : GL_CW);
        glBindVertexArray(gpu->Vao);
        // Bound again for each mesh, because the pointers set below are recorded in that mesh's
        // vertex array.
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        for (GLuint i = 0; i < 4; ++i) {
            // A matrix fills four attribute slots, one per column. With first instance 3, column 2
            // starts at 3 * 64 + 2 * 16 = 224 bytes. The draw call takes no first instance, so the
            // offset selects the batch.
            size_t offset = b->FirstInstance * sizeof(Mat4) + i * sizeof(Vec4);
            glVertexAttribPointer(InstanceSlot + i, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4), reinterpret_cast<void*>(offset));
        }
        const engine::Color& c = b->Material ? b->Material->Colour : defaultColour;
        glUniform4f(colourSlot, c.r, c.g, c.b, c.a);
        glUniform1f(unlitSlot, b->Material && b->Material->Unlit ? 1.0f : 0.0f);
        const auto count = static_cast<GLsizei>(b->Models.size());
        glDrawElementsInstanced(GL_TRIANGLES, gpu->IndexCount, GL_UNSIGNED_INT, nullptr, count);
        ++_stats.DrawCalls;
        ++_stats.MeshBatches;
        _stats.MeshInstances += count;
        // 36 indices drawn 10 times count as 120 triangles.
        _stats.Triangles += gpu->IndexCount / 3 * count;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void ForwardRenderer::AppendRibbon(const engine::LineRenderer& line, const Vec3& eye, const Vec3& viewForward, bool orthographic)
{
    std::vector<Vec3>& points = _ribbonPoints;
    points = line.WorldPositions();
    // Repeating the first point closes the loop; with two points that would only retrace the same
    // segment.
    if (line.Loop && points.size() > 2)
        points.push_back(points.front());
    const size_t n = points.size();
    // Also protects the division by n - 1 below.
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
        // The direction runs from the previous point to the next, which smooths corners. The ends
        // use what they have: of 4 points, the first takes p1 - p0 and the last p3 - p2.
        Vec3 tangent = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        Vec3 toEye = orthographic ? -viewForward : eye - points[i];
        Vec3 side = glm::cross(tangent, toEye);
        float len = glm::length(side);
        // The cross product vanishes when the line points at the eye or its neighbours coincide.
        // The previous side is reused then, or (0, 1, 0) at the first point.
        side = len > 1e-8f ? side / len : lastSide;
        lastSide = side;
        // Progress goes by point number, not by length: the second of 5 points is at 0.25 however
        // far apart they are.
        float t = static_cast<float>(i) / static_cast<float>(n - 1);
        float half = line.WidthAt(t) * 0.5f;
        left[i] = points[i] - side * half;
        rightEdge[i] = points[i] + side * half;
        engine::Color c = line.ColourAt(t);
        colours[i] = Vec4(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a);
    }
    // Each pair of neighbours gives one quad of two triangles, so 4 points append 18 vertices.
    // Adjacent quads share their edge points and leave no gap.
    for (size_t i = 0; i + 1 < n; ++i) {
        const SpriteVertex a{left[i], Vec2(0), colours[i]}, b{rightEdge[i], Vec2(0), colours[i]};
        const SpriteVertex c{rightEdge[i + 1], Vec2(0), colours[i + 1]}, d{left[i + 1], Vec2(0), colours[i + 1]};
        _sprites.insert(_sprites.end(), {a, b, c, a, c, d});
    }
}

void ForwardRenderer::AppendParticles(const engine::ParticleSystem& ps, const Vec3& right, const Vec3& up)
{
    engine::Color tint = ps.GetMaterial() ? ps.GetMaterial()->Colour : engine::Color::White();
    for (const auto& p : ps.Particles()) {
        engine::Color c = ps.ParticleColour(p);
        Vec4 colour(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a);
        // Half the size along the camera's right and up axes, so the quad faces the camera and a
        // size of 2 reaches 1 each way from the centre.
        Vec3 r = right * (p.Size * 0.5f), u = up * (p.Size * 0.5f);
        const SpriteVertex a{p.Position - r - u, Vec2(-1, -1), colour}, b{p.Position + r - u, Vec2(1, -1), colour};
        const SpriteVertex cc{p.Position + r + u, Vec2(1, 1), colour}, d{p.Position - r + u, Vec2(-1, 1), colour};
        _sprites.insert(_sprites.end(), {a, b, cc, a, cc, d});
        ++_stats.Particles;
    }
}

void ForwardRenderer::DrawSprites(const Mat4& viewProjection)
{
    if (_sprites.empty())
        return;
    _spriteProgram.Use();
    glUniformMatrix4fv(_spriteProgram.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glBindVertexArray(_spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, _spriteBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_sprites.size() * sizeof(SpriteVertex)), _sprites.data(), GL_STREAM_DRAW);
    // Ribbons and billboards show both faces, so their winding does not matter.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Sprites are tested against the meshes' depth but leave none of their own, so overlapping
    // ones blend in the order they were gathered.
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_sprites.size()));
    ++_stats.DrawCalls;
    _stats.Triangles += static_cast<int>(_sprites.size() / 3);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

} // namespace render
