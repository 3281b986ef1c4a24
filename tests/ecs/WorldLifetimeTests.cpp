#include "ecs/Ecs.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>

namespace {
struct Health {
    int Value = 0;
};
} // namespace

// A scene object can keep an entity handle after the world that made it is gone; the
// handle must then read as dead instead of reaching into freed memory.
TEST(EcsWorldLifetime, HandleOutlivingItsWorldReadsDeadAndDoesNothing)
{
    auto world = std::make_unique<ecs::World>();
    ecs::Entity e = world->NewEntity();
    e.Get<Health>().Value = 3;
    ASSERT_TRUE(e.IsAlive());
    world.reset();

    EXPECT_FALSE(e.IsAlive());
    EXPECT_FALSE(e.Has<Health>());
    EXPECT_EQ(e.TryGet<Health>(), nullptr);
    e.Del<Health>();
    e.Destroy();
}

// The ECS host rebuilds its world on enable, and the allocator hands the new world the
// old one's address: a handle kept from the old world must not read or destroy the new
// world's entity in the same slot.
TEST(EcsWorldLifetime, HandleFromAGoneWorldNeverActsOnANewWorldAtTheSameAddress)
{
    alignas(ecs::World) unsigned char storage[sizeof(ecs::World)];
    auto* first = new (storage) ecs::World();
    ecs::Entity old = first->NewEntity();
    old.Get<Health>().Value = 3;
    first->~World();

    auto* second = new (storage) ecs::World();
    ecs::Entity live = second->NewEntity();
    second->Get<Health>(live).Value = 7;
    ASSERT_EQ(old.WorldPtr, live.WorldPtr);
    ASSERT_EQ(old.Index, live.Index);
    ASSERT_EQ(old.Gen, live.Gen);

    EXPECT_FALSE(old.IsAlive());
    EXPECT_FALSE(old.Has<Health>());
    EXPECT_EQ(old.TryGet<Health>(), nullptr);
    EXPECT_FALSE(second->IsAlive(old));
    EXPECT_FALSE(second->Has<Health>(old));
    old.Del<Health>();
    old.Destroy();
    second->DelEntity(old);
    EXPECT_TRUE(live.IsAlive());
    EXPECT_EQ(live.Get<Health>().Value, 7);
    second->~World();
}
