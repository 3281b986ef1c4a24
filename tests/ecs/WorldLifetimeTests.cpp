#include "ecs/Ecs.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>

namespace {
struct Lives {
    int Value = 0;
};
} // namespace

// A scene object can keep an entity handle after the world that made it is gone; the
// handle must then read as dead instead of reaching into freed memory.
TEST(EcsWorldLifetime, HandleOutlivingItsWorldReadsDeadAndDoesNothing)
{
    auto world = std::make_unique<ecs::World>();
    ecs::Entity e = world->NewEntity();
    e.Get<Lives>().Value = 3;
    ASSERT_TRUE(e.IsAlive());
    world.reset();

    EXPECT_FALSE(e.IsAlive());
    EXPECT_FALSE(e.Has<Lives>());
    EXPECT_EQ(e.TryGet<Lives>(), nullptr);
    e.Del<Lives>();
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
    old.Get<Lives>().Value = 3;
    first->~World();

    auto* second = new (storage) ecs::World();
    ecs::Entity live = second->NewEntity();
    second->Get<Lives>(live).Value = 7;
    ASSERT_EQ(live.GetWorld(), second);
    ASSERT_EQ(old.GetWorld(), nullptr);
    ASSERT_EQ(old.Index, live.Index);
    ASSERT_EQ(old.Gen, live.Gen);

    EXPECT_FALSE(old.IsAlive());
    EXPECT_FALSE(old.Has<Lives>());
    EXPECT_EQ(old.TryGet<Lives>(), nullptr);
    EXPECT_FALSE(second->IsAlive(old));
    EXPECT_FALSE(second->Has<Lives>(old));
    old.Del<Lives>();
    old.Destroy();
    second->DelEntity(old);
    EXPECT_TRUE(live.IsAlive());
    EXPECT_EQ(live.Get<Lives>().Value, 7);
    second->~World();
}
