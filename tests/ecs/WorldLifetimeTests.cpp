#include "ecs/Ecs.h"

#include <gtest/gtest.h>

#include <memory>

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
