#include "ecs/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Position {
    float X = 0, Y = 0;
};
struct Health {
    int Value = 0;
};
struct Tag {};

} // namespace

// Named in namespaces of its own: the game's Modules::Velmora::Bullet is linked into the same
// test program, and a second type of that name would be an ODR clash.
namespace ecstest::weapons {
struct Arrow {
    float Speed = 0;
};
} // namespace ecstest::weapons

TEST(EcsWorld, StaleHandleAfterDestroyAndIndexReuse)
{
    ecs::World world;
    ecs::Entity first = world.NewEntity();
    first.Get<Health>().Value = 5;
    first.Destroy();

    ecs::Entity second = world.NewEntity();
    ASSERT_EQ(second.Index, first.Index); // the slot is reused...
    EXPECT_NE(second.Gen, first.Gen);     // ...under a new generation
    second.Get<Health>().Value = 7;

    EXPECT_FALSE(first.IsAlive());
    EXPECT_TRUE(second.IsAlive());
    EXPECT_FALSE(first.Has<Health>());
    EXPECT_EQ(first.TryGet<Health>(), nullptr);
    first.Del<Health>(); // must not touch the new entity
    first.Destroy();
    EXPECT_TRUE(second.IsAlive());
    EXPECT_EQ(second.Get<Health>().Value, 7);
    EXPECT_EQ(world.EntityCount(), 1u);

    EXPECT_TRUE(ecs::Entity::Null().IsNull());
    EXPECT_FALSE(ecs::Entity::Null().IsAlive());
    EXPECT_FALSE(ecs::Entity::Null().Has<Health>());
    EXPECT_EQ(ecs::Entity::Null().TryGet<Health>(), nullptr);
}

TEST(EcsWorld, EntityVanishesWithItsLastComponent)
{
    ecs::World world;
    ecs::Entity e = world.NewEntity();
    e.Get<Position>();
    e.Get<Health>();
    EXPECT_TRUE(e.Has<Position>());
    e.Del<Position>();
    EXPECT_TRUE(e.IsAlive());
    e.Del<Tag>(); // absent: nothing happens
    EXPECT_TRUE(e.IsAlive());
    e.Del<Health>();
    EXPECT_FALSE(e.IsAlive());
    EXPECT_EQ(world.EntityCount(), 0u);

    // A fresh entity with no components yet stays until it is destroyed.
    ecs::Entity empty = world.NewEntity();
    EXPECT_TRUE(empty.IsAlive());
    EXPECT_EQ(world.EntityCount(), 1u);
}

TEST(EcsWorld, GetAddsValueInitialisedAndTryGetDoesNotAdd)
{
    ecs::World world;
    ecs::Entity e = world.NewEntity();
    EXPECT_EQ(e.TryGet<Health>(), nullptr);
    EXPECT_FALSE(e.Has<Health>());
    Health& health = e.Get<Health>();
    EXPECT_EQ(health.Value, 0);
    health.Value = 3;
    EXPECT_EQ(&e.Get<Health>(), &health);
    EXPECT_EQ(e.TryGet<Health>(), &health);
}

TEST(EcsWorld, ReferencesSurvivePoolGrowth)
{
    ecs::World world;
    ecs::Entity keep = world.NewEntity();
    Position& position = keep.Get<Position>();
    position = {1.5f, -2.5f};
    std::vector<ecs::Entity> others;
    for (int i = 0; i < 100000; ++i) {
        ecs::Entity e = world.NewEntity();
        e.Get<Position>().X = float(i);
        e.Get<Health>().Value = i;
        others.push_back(e);
    }
    for (int i = 0; i < 100000; i += 2)
        others[i].Destroy();
    (void)world.Filter<Position, Health>().End();
    EXPECT_EQ(&keep.Get<Position>(), &position);
    EXPECT_EQ(position.X, 1.5f);
    EXPECT_EQ(position.Y, -2.5f);
    EXPECT_EQ(others[99999].Get<Position>().X, 99999.0f);
}

TEST(EcsWorld, ResetHooks)
{
    ecs::World world;
    std::vector<std::string> calls;
    world.SetReset<Health>([&](Health& h) {
        calls.push_back("reset " + std::to_string(h.Value));
        h.Value = 100;
    });

    ecs::Entity a = world.NewEntity();
    EXPECT_EQ(a.Get<Health>().Value, 100); // brand-new slot: value-initialised, then the hook
    EXPECT_EQ(calls, (std::vector<std::string>{"reset 0"}));

    a.Get<Health>().Value = 1;
    a.Get<Tag>();
    a.Del<Health>();
    EXPECT_EQ(calls.back(), "reset 1");

    // The slot was reset on removal; re-adding reuses it without another hook call.
    calls.clear();
    EXPECT_EQ(a.Get<Health>().Value, 100);
    EXPECT_TRUE(calls.empty());

    a.Get<Health>().Value = 2;
    a.Destroy();
    EXPECT_EQ(calls, (std::vector<std::string>{"reset 2"}));

    // Default hook: the value goes back to T{}.
    ecs::Entity b = world.NewEntity();
    b.Get<Position>() = {4, 5};
    b.Get<Tag>();
    b.Del<Position>();
    EXPECT_EQ(b.Get<Position>().X, 0.0f);

    // Destroying the world destroys its entities through the hooks too.
    calls.clear();
    {
        ecs::World inner;
        inner.SetReset<Health>([&](Health& h) { calls.push_back("inner " + std::to_string(h.Value)); });
        inner.NewEntity().Get<Health>().Value = 9;
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"inner 0", "inner 9"}));
}

TEST(EcsWorld, DestroyRemovesOnlyWhatTheEntityHas)
{
    ecs::World world;
    ecs::Entity a = world.NewEntity();
    ecs::Entity b = world.NewEntity();
    a.Get<Position>().X = 1;
    a.Get<Health>().Value = 2;
    b.Get<Health>().Value = 3;
    b.Get<Tag>();
    a.Destroy();
    EXPECT_EQ(b.Get<Health>().Value, 3);
    EXPECT_TRUE(b.Has<Tag>());
    EXPECT_FALSE(b.Has<Position>());
    EXPECT_EQ(world.Filter<Health>().End().Count(), 1u);
}

TEST(EcsWorld, DiagnosticsAndTypeNames)
{
    EXPECT_EQ(ecs::TypeName<ecstest::weapons::Arrow>(), "ecstest::weapons::Arrow");
    EXPECT_EQ(ecs::TypeName<int>(), "int");

    ecs::World world;
    ecs::Entity e = world.NewEntity();
    e.Get<ecstest::weapons::Arrow>().Speed = 12;
    e.Get<Health>();
    world.NewEntity().Destroy();

    auto alive = world.AliveEntities();
    ASSERT_EQ(alive.size(), 1u);
    EXPECT_EQ(alive[0], e);
    auto types = world.ComponentTypes(e);
    ASSERT_EQ(types.size(), 2u);
    std::vector<std::string_view> names;
    for (ecs::TypeId id : types)
        names.push_back(world.ComponentTypeName(id));
    EXPECT_NE(std::find(names.begin(), names.end(), "ecstest::weapons::Arrow"), names.end());
    auto* arrow = static_cast<ecstest::weapons::Arrow*>(
        world.ComponentPtr(e, ecs::TypeIdOf<ecstest::weapons::Arrow>()));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->Speed, 12);
    EXPECT_EQ(world.ComponentPtr(e, ecs::TypeIdOf<Position>()), nullptr);
}

namespace {
template<int N>
struct Many {
    int Value = N;
};

template<int... N>
void AddMany(ecs::Entity e, std::integer_sequence<int, N...>)
{
    (e.Get<Many<N>>(), ...);
}
} // namespace

// More types than one mask word holds: masks widen, filters keep working across words, and
// destroying the entity removes every component.
TEST(EcsWorld, ManyComponentTypesOnOneEntity)
{
    ecs::World world;
    ecs::Filter& early = world.Filter<Many<0>>().Exc<Many<129>>().End();
    ecs::Entity e = world.NewEntity();
    e.Get<Many<0>>();
    EXPECT_EQ(early.Count(), 1u);

    AddMany(e, std::make_integer_sequence<int, 130>{});
    EXPECT_EQ(world.ComponentCount(e), 130u);
    EXPECT_EQ(e.Get<Many<77>>().Value, 77);
    EXPECT_TRUE(early.IsEmpty()); // the excluded type arrived after the rows widened

    ecs::Filter& late = world.Filter<Many<3>, Many<100>>().Exc<Many<65>>().End();
    EXPECT_TRUE(late.IsEmpty());
    e.Del<Many<65>>();
    EXPECT_EQ(late.Count(), 1u);
    e.Del<Many<129>>();
    EXPECT_EQ(early.Count(), 1u);

    int resets = 0;
    world.SetReset<Many<120>>([&](Many<120>& m) { ++resets; });
    e.Destroy();
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(early.IsEmpty());
    EXPECT_TRUE(late.IsEmpty());
    EXPECT_EQ(world.EntityCount(), 0u);
}

// A reset hook on a brand-new slot may create entities and pools; the component being added
// must still land in the right place.
TEST(EcsWorld, BrandNewSlotHookThatGrowsTheWorld)
{
    ecs::World world;
    world.SetReset<Health>([&](Health& h) {
        for (int i = 0; i < 1000; ++i)
            world.NewEntity().Get<Position>();
        AddMany(world.NewEntity(), std::make_integer_sequence<int, 70>{}); // widens every row
        h.Value = 42;
    });
    ecs::Filter& healthy = world.Filter<Health>().End();
    ecs::Entity e = world.NewEntity();
    e.Get<Position>();
    EXPECT_EQ(e.Get<Health>().Value, 42);
    EXPECT_TRUE(e.Has<Health>());
    EXPECT_EQ(healthy.First(), e);
    EXPECT_EQ(world.ComponentCount(e), 2u);
}
