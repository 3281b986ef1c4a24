#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/core/Ref.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {

template <class T>
class SchemaBuilder;
class FluidCollisionHandler;
class FluidParticle;
class Material;
class Mesh;
class MeshRenderer;

// Emits DropCount drops of a 2D fluid held in the plane z = 0. Each drop is a child object
// (tagged ParticlesTag, on this object's layer) carrying a FluidParticle; FluidWorld moves
// them every physics step, against the level's colliders and each other. New contacts go
// to CollisionEvents; the drops are drawn as one merged surface in FillColor with a soft
// rim in EdgeColor and, where SurfaceLineColor is set, a band of it SurfaceLineWidth deep
// along the top of the surface (the light line that makes water read as water).
//
// With EmitRate 0 every drop appears on the first frame, packed into Area (a width and a
// height centred on this object, filled from the bottom); otherwise drops come out at this
// object's position at EmitRate per second with EmitVelocity while Emitting is set.
class FluidSpawner : public Behaviour {
public:
    int DropCount = 100;
    std::string ParticlesTag = "Untagged";
    Color FillColor{0.2f, 0.45f, 0.95f, 0.85f};
    Color EdgeColor{0.55f, 0.75f, 1.0f, 0.45f};
    Color CoreColor{0, 0, 0, 0};
    Color SurfaceLineColor{0, 0, 0, 0};
    float SurfaceLineWidth = 0.07f;
    bool Unlit = true;
    float DropRadius = 0.08f;
    Vec2 Area{1, 1};
    float EmitRate = 0;
    Vec2 EmitVelocity{0, 0};
    bool Emitting = true;
    // Depth at which the surface is drawn (the drops themselves stay at z = 0), so a pool
    // between two thick blocks of ground shows in front of their faces.
    float SurfaceZ = 0;
    std::vector<Ref<FluidCollisionHandler>> CollisionEvents;

    static void Describe(SchemaBuilder<FluidSpawner>& s);

    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    // Drops emitted so far and still taking part.
    int LiveDropCount() const;
    int EmittedCount() const { return _emitted; }
    const std::vector<Ref<FluidParticle>>& Drops() const { return _objects; }

private:
    friend class FluidWorld;

    struct DropState {
        Vec2 Position{0};
        Vec2 Velocity{0};
        bool Emitted = false;
        uint8_t TouchCount = 0;
        std::array<uint64_t, 4> Touching{}; // collider ids touched in the last step
    };

    void SetUp();
    void EmitDue(float dt);
    void EmitOne(int index, Vec2 position, Vec2 velocity);
    FluidParticle* LiveDrop(int index) const;
    void WriteTransforms();
    void BuildSurface();

    std::vector<DropState> _drops;
    std::vector<Ref<FluidParticle>> _objects;
    int _emitted = 0;
    float _emitDebt = 0;
    bool _setUp = false;
    // Drawn back to front: rim, body, core, top line.
    struct SurfaceLayer {
        std::shared_ptr<engine::Mesh> Mesh;
        std::shared_ptr<engine::Material> Material;
        Ref<MeshRenderer> Renderer;
    };
    std::array<SurfaceLayer, 4> _layers;
};

} // namespace engine
