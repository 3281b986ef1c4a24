// Renders tiny scenes through the real OpenGL path (Xvfb, or SDL's off-screen driver
// when there is no display) and checks pixels, and that a steady frame drawn there makes
// no heap allocation of ours. Skips only when no GL context exists.

#include "support/CountedAllocations.h"
#include "support/EngineFixture.h"

#include "engine/graphics/Backdrop.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/VisibilityModule.h"
#include "render/GlPresentation.h"
#include "render/Screenshot.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <fstream>

namespace {

using engine::Vec3;

constexpr int Width = 96, Height = 64;
const engine::Color Background{0.1f, 0.3f, 0.9f, 1};

struct Pixel {
    int R, G, B;
};

class RenderScreenshotTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        Engine.AddModule(std::make_shared<engine::VisibilityModule>(Engine));
        auto& cam = Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.GetTransform().SetPosition({0, 0, -5});
        camera = &cam.AddBehaviour<engine::Camera>();
        camera->Clear = engine::CameraClear::SolidColor;
        camera->ClearColor = Background;

        auto& box = Create("Box");
        box.GetTransform().SetEulerAngles({0, 30, 0}); // shows a front and a side face
        auto& r = box.AddBehaviour<engine::MeshRenderer>(engine::PrimitiveType::Box);
        red = std::make_shared<engine::Material>();
        red->Colour = {0.9f, 0.1f, 0.1f, 1};
        red->Rim = 0; // the checks tell colours apart; a rim would whiten faces seen edge-on
        r.SetMaterial(red);
        boxRenderer = &r;
    }

    // Opens an off-screen GL target; skips the test when this machine has no GL at all.
    render::GlPresentation& OpenGl()
    {
        render::GlPresentationOptions options;
        options.Hidden = true;
        options.VSync = false;
        options.EnableOverlay = false;
        options.Width = Width;
        options.Height = Height;
        options.FixedSize = engine::Vec2(Width, Height);
        presentation = std::make_shared<render::GlPresentation>(Engine, options);
        if (!presentation->Open())
            return *presentation;
        Engine.SetScreenSize(presentation->DrawableSize());
        Engine.AddModule(presentation);
        return *presentation;
    }

    Pixel At(int x, int y) const
    {
        size_t i = (static_cast<size_t>(y) * Width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    static bool IsRed(Pixel p) { return p.R > 120 && p.G < 60 && p.B < 60; }
    static bool IsBackground(Pixel p)
    {
        return std::abs(p.R - 26) <= 3 && std::abs(p.G - 77) <= 3 && std::abs(p.B - 230) <= 3;
    }
    // The darkest of the few pixels around a point: the picture is small, a shadow a streak.
    int DarkestAround(Vec3 at) const
    {
        const Vec3 s = camera->WorldToScreenPoint(at);
        int darkest = 255;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int x = std::clamp(static_cast<int>(s.x) + dx, 0, Width - 1), y = std::clamp(static_cast<int>(s.y) + dy, 0, Height - 1);
                const Pixel p = At(x, y);
                darkest = std::min(darkest, (p.R * 299 + p.G * 587 + p.B * 114) / 1000);
            }
        return darkest;
    }
    void Frame()
    {
        Step();
        pixels = presentation->ReadPixels();
        ASSERT_EQ(pixels.size(), static_cast<size_t>(Width) * Height * 4);
    }

    engine::Camera* camera = nullptr;
    engine::MeshRenderer* boxRenderer = nullptr;
    std::shared_ptr<engine::Material> red;
    std::shared_ptr<render::GlPresentation> presentation;
    std::vector<uint8_t> pixels;
};

#define REQUIRE_GL()                                                   \
    do {                                                               \
        if (!OpenGl().IsOpen())                                        \
            GTEST_SKIP() << "no OpenGL context can be created here";   \
    } while (false)

TEST_F(RenderScreenshotTest, RedBoxInFrontOfTheCameraOnItsBackground)
{
    REQUIRE_GL();
    Frame();
    Pixel centre = At(Width / 2, Height / 2);
    EXPECT_TRUE(IsRed(centre)) << centre.R << "," << centre.G << "," << centre.B;
    for (auto [x, y] : {std::pair{0, 0}, {Width - 1, 0}, {0, Height - 1}, {Width - 1, Height - 1}}) {
        Pixel corner = At(x, y);
        EXPECT_TRUE(IsBackground(corner)) << x << "," << y << ": " << corner.R << "," << corner.G << "," << corner.B;
    }
    EXPECT_GE(presentation->LastStats().DrawCalls, 1);

    // The material is shared: recolouring it recolours the box.
    red->Colour = {0.1f, 0.9f, 0.1f, 1};
    Frame();
    Pixel green = At(Width / 2, Height / 2);
    EXPECT_GT(green.G, 120);
    EXPECT_LT(green.R, 60);
}

// What the mirroring camera behaviour does: mirrored projection before culling,
// inverted winding while rendering.
struct Mirror : engine::Behaviour {
    void OnCameraBeforeCull() override
    {
        auto* c = GetBehaviour<engine::Camera>();
        c->ResetProjection();
        c->SetProjection(c->ProjectionMatrix() * glm::scale(engine::Mat4(1), Vec3(-1, 1, 1)));
    }
    void OnCameraBeforeRender() override { GetBehaviour<engine::Camera>()->InvertCulling = true; }
    void OnCameraAfterRender() override { GetBehaviour<engine::Camera>()->InvertCulling = false; }
};

TEST_F(RenderScreenshotTest, MirroredCameraShowsTheRightOnTheLeftWithFrontFaces)
{
    REQUIRE_GL();
    boxRenderer->GetTransform().SetPosition({1.6f, 0, 0});
    // Where the camera's own maths puts the box must be where GL draws it.
    const int right = static_cast<int>(camera->WorldToScreenPoint({1.6f, 0, 0}).x);
    const int left = Width - 1 - right;
    ASSERT_GT(right, Width * 3 / 5);
    Frame();
    Pixel direct = At(right, Height / 2);
    EXPECT_TRUE(IsRed(direct));
    EXPECT_TRUE(IsBackground(At(left, Height / 2)));

    camera->GetSceneObject().AddBehaviour<Mirror>();
    Frame();
    // Mirrored: on the left, and still solid (front faces kept, not culled inside-out).
    Pixel mirrored = At(left, Height / 2);
    EXPECT_TRUE(IsRed(mirrored)) << mirrored.R << "," << mirrored.G << "," << mirrored.B;
    // The same lit face as before: with the winding not swapped we would see the box's
    // inside (its far faces, darker).
    EXPECT_NEAR(mirrored.R, direct.R, 6);
    EXPECT_TRUE(IsBackground(At(right, Height / 2)));
    EXPECT_FALSE(camera->InvertCulling); // cleared after rendering
}

TEST_F(RenderScreenshotTest, NegativelyScaledMeshesShowTheirFrontFacesThroughAnyCamera)
{
    // A character faces left by a mirror in x (the archer rig does): its outside must stay
    // the visible side, with and without a mirroring camera.
    REQUIRE_GL();
    Frame();
    const Pixel plain = At(Width / 2, Height / 2);
    struct Case {
        float scaleX;
        bool mirroredCamera;
    };
    for (const Case c : {Case{-1, false}, Case{-1, true}, Case{1, true}}) {
        boxRenderer->GetTransform().SetLocalScale({c.scaleX, 1, 1}); // the same box, seen from the same ray
        if (c.mirroredCamera && !camera->GetBehaviour<Mirror>())
            camera->GetSceneObject().AddBehaviour<Mirror>();
        Frame();
        const Pixel seen = At(Width / 2, Height / 2);
        EXPECT_TRUE(IsRed(seen)) << c.scaleX << (c.mirroredCamera ? " mirrored camera" : "");
        EXPECT_NEAR(seen.R, plain.R, 6) << c.scaleX << (c.mirroredCamera ? " mirrored camera" : "");
    }
}

TEST_F(RenderScreenshotTest, EditedDynamicMeshIsUploadedAgain)
{
    REQUIRE_GL();
    boxRenderer->SetEnabled(false);
    auto mesh = std::make_shared<engine::Mesh>();
    auto quadAt = [&](float x) {
        mesh->SetPositions({{x - 0.5f, -0.5f, 0}, {x - 0.5f, 0.5f, 0}, {x + 0.5f, 0.5f, 0}, {x + 0.5f, -0.5f, 0}});
        mesh->SetNormals({}); // recomputed: facing the camera
        mesh->SetIndices({0, 1, 2, 0, 2, 3});
    };
    quadAt(-1.6f);
    auto& r = Create("Dynamic").AddBehaviour<engine::MeshRenderer>();
    r.SetMesh(mesh);
    r.SetMaterial(red);
    const int right = static_cast<int>(camera->WorldToScreenPoint({1.6f, 0, 0}).x), left = Width - 1 - right;
    Frame();
    EXPECT_TRUE(IsRed(At(left, Height / 2)));
    EXPECT_TRUE(IsBackground(At(right, Height / 2)));
    quadAt(1.6f);
    Frame();
    EXPECT_TRUE(IsBackground(At(left, Height / 2)));
    EXPECT_TRUE(IsRed(At(right, Height / 2)));
}

TEST_F(RenderScreenshotTest, ScreenshotWritesAPngOfTheAskedSize)
{
    // Uses its own context, so no OpenGl() here; skip the same way when there is none.
    auto path = std::filesystem::temp_directory_path() / "velmora-render-test" / "shot.png";
    std::filesystem::remove(path);
    if (!render::RenderScreenshot(Engine, 2, path, 40, 30)) {
        ASSERT_GT(Log.Count(engine::LogLevel::Error), 0u) << "failed without saying why";
        GTEST_SKIP() << "no OpenGL context can be created here";
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> head(24);
    ASSERT_TRUE(in.read(reinterpret_cast<char*>(head.data()), 24));
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, head.begin()));
    auto be32 = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
    EXPECT_EQ(be32(16), 40);
    EXPECT_EQ(be32(20), 30);
}


// A frame that draws what it drew before allocates nothing on the way to the GPU: batches,
// instance lists and staging are kept, and a mesh rebuilt with the same geometry every frame
// keeps its version, so it is not uploaded again.
TEST_F(RenderScreenshotTest, ASteadyFrameDrawsWithoutAllocating)
{
    REQUIRE_GL();
    const std::vector<Vec3> quad{{-2.1f, -0.5f, 0}, {-2.1f, 0.5f, 0}, {-1.1f, 0.5f, 0}, {-1.1f, -0.5f, 0}};
    const std::vector<Vec3> computed;
    const std::vector<uint32_t> triangles{0, 1, 2, 0, 2, 3};
    auto mesh = std::make_shared<engine::Mesh>();
    auto& rebuilt = Create("Rebuilt").AddBehaviour<engine::MeshRenderer>();
    rebuilt.SetMesh(mesh);
    auto blue = std::make_shared<engine::Material>();
    blue->Colour = {0.1f, 0.1f, 0.9f, 1};
    rebuilt.SetMaterial(blue);
    for (int i = 0; i < 5; ++i) {
        mesh->Assign(quad, computed, triangles);
        Step();
    }
    const uint64_t version = mesh->Version();
    testsupport::CountedAllocations::Start();
    for (int i = 0; i < 10; ++i) {
        mesh->Assign(quad, computed, triangles);
        Step();
    }
    EXPECT_EQ(testsupport::CountedAllocations::Stop(), 0u) << "allocations in 10 steady frames";
    EXPECT_EQ(mesh->Version(), version);
    Frame();
    EXPECT_TRUE(IsRed(At(Width / 2, Height / 2)));
}


int Luma(const uint8_t* p) { return (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000; }

// A grey ground with a red capsule standing on it, seen from a little above; returns the body.
engine::SceneObject& ShadowScene(testsupport::EngineTest& test, engine::Camera& camera, const std::shared_ptr<engine::Material>& red)
{
    camera.GetTransform().SetPosition({0, 4, -12});
    auto grey = std::make_shared<engine::Material>();
    grey->Colour = {0.7f, 0.7f, 0.7f, 1};
    auto& ground = test.Create("Ground");
    ground.GetTransform().SetPosition({0, 0, 0});
    ground.GetTransform().SetLocalScale({30, 2, 8}); // top at y 1
    ground.AddBehaviour<engine::MeshRenderer>(engine::PrimitiveType::Box).SetMaterial(grey);
    auto& body = test.Create("Character");
    body.GetTransform().SetPosition({0, 2, 0});
    body.GetTransform().SetLocalScale({1.4f, 1, 1.4f}); // stands on the ground, two units tall
    body.AddBehaviour<engine::MeshRenderer>(engine::PrimitiveType::Capsule).SetMaterial(red);
    return body;
}

// The light comes from the upper left and a little from the camera's side: the body's
// middle throws its shadow about (1.3, 1, 0.6) from its feet.
const Vec3 ShadowOffset{1.3f, -1.0f, 0.6f};

TEST_F(RenderScreenshotTest, TheKeyLightCastsAShadowOnTheGroundBesideACharacter)
{
    REQUIRE_GL();
    boxRenderer->SetEnabled(false);
    ShadowScene(*this, *camera, red);
    // Sampled where the shadow falls, and on the far left where no shadow can fall.
    const Vec3 shadowed = Vec3(0, 2, 0) + ShadowOffset, open{-6.0f, 1.0f, 0.6f};
    Frame();
    const int withShadow = DarkestAround(shadowed), openWith = DarkestAround(open);
    presentation->SceneRenderer().ShadowsEnabled = false;
    Frame();
    const int without = DarkestAround(shadowed), openWithout = DarkestAround(open);
    EXPECT_LT(withShadow, without * 80 / 100) << "shadowed " << withShadow << ", lit " << without;
    EXPECT_NEAR(openWith, openWithout, 6) << "away from the body the ground is lit alike";
}

// The shadows of casters that hold still are kept from frame to frame: one that moves or
// goes after a while must not leave its shadow behind.
TEST_F(RenderScreenshotTest, AShadowLeavesWithACasterThatHeldStill)
{
    REQUIRE_GL();
    boxRenderer->SetEnabled(false);
    auto& body = ShadowScene(*this, *camera, red);
    const Vec3 first{0, 2, 0}, second{4, 2, 0}, open{-6.0f, 1.0f, 0.6f};
    for (int i = 0; i < 20; ++i)
        Frame();
    const int lit = DarkestAround(open);
    EXPECT_LT(DarkestAround(first + ShadowOffset), lit * 80 / 100) << "the held shadow is drawn";
    body.GetTransform().SetPosition(second);
    Frame();
    EXPECT_NEAR(DarkestAround(first + ShadowOffset), lit, 8) << "no shadow where the body was";
    EXPECT_LT(DarkestAround(second + ShadowOffset), lit * 80 / 100) << "the shadow follows the body";
    for (int i = 0; i < 20; ++i)
        Frame();
    body.SetActive(false);
    Frame();
    EXPECT_NEAR(DarkestAround(second + ShadowOffset), lit, 8) << "no shadow once the body is gone";
}

TEST_F(RenderScreenshotTest, EachBackdropThemeShowsAWorldOfItsOwn)
{
    REQUIRE_GL();
    boxRenderer->SetEnabled(false);
    camera->Clear = engine::CameraClear::Sky;
    camera->GetTransform().SetPosition({0, 4, -22});
    camera->FieldOfView = 40;
    auto& backdrop = Create("Level").AddBehaviour<engine::Backdrop>();
    std::vector<std::vector<uint8_t>> pictures;
    for (auto theme : {engine::BackdropTheme::Meadow, engine::BackdropTheme::Castle, engine::BackdropTheme::Volcano}) {
        backdrop.Theme = theme;
        Frame();
        pictures.push_back(pixels);
        // A plain gradient is the same across every row; hills, towers and ridges are not.
        int varied = 0;
        for (int y = 0; y < Height; ++y) {
            int lo = 255, hi = 0;
            for (int x = 0; x < Width; ++x) {
                const int l = Luma(&pixels[(static_cast<size_t>(y) * Width + x) * 4]);
                lo = std::min(lo, l);
                hi = std::max(hi, l);
            }
            varied += hi - lo > 25;
        }
        EXPECT_GE(varied, Height / 10) << "theme " << static_cast<int>(theme) << " looks like a plain gradient";
    }
    for (size_t a = 0; a < pictures.size(); ++a)
        for (size_t b = a + 1; b < pictures.size(); ++b) {
            long long difference = 0;
            for (size_t i = 0; i < pictures[a].size(); i += 4)
                for (size_t c = 0; c < 3; ++c)
                    difference += std::abs(int(pictures[a][i + c]) - int(pictures[b][i + c]));
            EXPECT_GT(difference / (Width * Height * 3), 20) << "themes " << a << " and " << b << " look alike";
        }
}

} // namespace
