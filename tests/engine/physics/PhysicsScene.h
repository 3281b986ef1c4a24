/*
 * Sets up an engine with one PhysicsWorld and gives tests short calls to place objects, floors and
 * boxes, advance time and log callbacks. Objects are positioned after parenting and in world
 * space, so a child's position is not relative to its parent. Steps drives the physics world
 * directly, apart from the engine's frames, so destruction deferred to the end of a frame stays
 * pending while it runs.
 */
#pragma once

// Small physics scenes built in code: a headless engine with the physics module and the
// game's layer settings, plus a behaviour that records what it is told.

#include "support/EngineFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <vector>

namespace physicstest {

// Counts the physics callbacks its object receives.
class ContactRecorder : public engine::Behaviour {
public:
    // Copies in order of arrival, so a test can read them after the step that made them.
    std::vector<engine::Collision> Collisions;
    std::vector<engine::Ref<engine::Collider>> TriggerEnters;

    void OnCollisionBegin(const engine::Collision& collision) override { Collisions.push_back(collision); }
    void OnTriggerEnter(engine::Collider& other) override { TriggerEnters.emplace_back(&other); }
};

class PhysicsTest : public testsupport::EngineTest {
protected:
    PhysicsTest()
    {
        auto world = std::make_shared<engine::PhysicsWorld>(
            engine::PhysicsLayers::Load(VELMORA_SOURCE_DIR "/assets/config/physics.json"));
        // A plain pointer: it stays valid because the engine is given a share in the world before
        // this shared_ptr goes out of scope.
        World = world.get();
        Engine.AddModule(world);
    }

    int LayerOf(const char* name) const { return World->Layers().NameToLayer(name); }

    engine::SceneObject& Object(const char* name, engine::Vec3 position, engine::SceneObject* parent = nullptr)
    {
        engine::SceneObject& o = Create(name, parent);
        o.GetTransform().SetPosition(position);
        return o;
    }

    engine::BoxCollider& Box(engine::SceneObject& o, engine::Vec3 size = engine::Vec3(1))
    {
        auto& box = o.AddBehaviour<engine::BoxCollider>();
        box.Size = size;
        return box;
    }

    // A static floor whose top is at y = 0.
    engine::BoxCollider& Floor(const char* layer = "Level")
    {
        // Centred half a unit down because the box is 1 high. It gets no Rigidbody, which is what
        // keeps it static.
        engine::SceneObject& o = Object("Floor", {0, -0.5f, 0});
        o.SetLayer(LayerOf(layer));
        return Box(o, {40, 1, 40});
    }

    engine::Rigidbody& DynamicBox(const char* name, engine::Vec3 position, float mass = 1)
    {
        engine::SceneObject& o = Object(name, position);
        Box(o);
        // The collider is there before the body, so the body has to take on one that already
        // exists.
        auto& body = o.AddBehaviour<engine::Rigidbody>();
        body.Mass = mass;
        return body;
    }

    void Steps(int n, float dt = 0.02f)
    {
        for (int i = 0; i < n; ++i)
            World->PhysicsStep(dt);
    }

    engine::PhysicsWorld* World = nullptr;
};

} // namespace physicstest
