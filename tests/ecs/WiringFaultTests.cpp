// Wiring mistakes speak: builds with assertions (debug, sanitizers) stop on them with one line
// naming the type and the system; optimised builds take the safe way and log that line once.

#include "ecs/Diagnostics.h"
#include "ecs/Ecs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Clock {
    int Frame = 0;
};
template <int N> struct Tag {
    int Value = 0;
};

class NeedsClock : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    void Init(ecs::Systems&) override { ++Inits; }
    void Run(ecs::Systems&) override { Runs += _clock->Frame + 1; }
    ecs::Inject<Clock> _clock{this};
    int Inits = 0, Runs = 0;
};

class ReadsStale : public ecs::IRunSystem {
public:
    explicit ReadsStale(ecs::Entity e) : _e(e) {}
    void Run(ecs::Systems&) override { Read = _e.Get<Tag<0>>().Value; }
    ecs::Entity _e;
    int Read = -1;
};

ecs::Entity Stale(ecs::World& world)
{
    ecs::Entity e = world.NewEntity();
    world.Get<Tag<0>>(e).Value = 5;
    world.DelEntity(e);
    return e;
}

[[maybe_unused]] void RunWithoutClock() // the release test needs a handle on the system, so it spells this out
{
    ecs::World world;
    ecs::Systems systems(world);
    systems.Add(std::make_unique<NeedsClock>());
    systems.Init();
    systems.Run();
}

void ReadStaleInASystem()
{
    ecs::World world;
    ecs::Systems systems(world);
    systems.Add(std::make_unique<ReadsStale>(Stale(world)));
    systems.Init();
    systems.Run();
}

ecs::Filter& NineIncluded(ecs::World& world)
{
    return world.Filter<Tag<1>, Tag<2>, Tag<3>, Tag<4>, Tag<5>, Tag<6>, Tag<7>, Tag<8>, Tag<9>>().End();
}

ecs::Filter& NineExcluded(ecs::World& world)
{
    return world.Filter<Tag<0>>().Exc<Tag<1>, Tag<2>, Tag<3>, Tag<4>, Tag<5>, Tag<6>, Tag<7>, Tag<8>, Tag<9>>().End();
}

// Builds its filter as a member, the way systems do.
class OwnsFilter : public ecs::IRunSystem {
public:
    OwnsFilter(ecs::World& world, ecs::Filter& (*build)(ecs::World&)) : _filter(build(world)) {}
    void Run(ecs::Systems&) override {}
    ecs::Filter& _filter;
};

void NineTypeFilter()
{
    ecs::World world;
    NineIncluded(world);
}

void NineTypeFilterInASystem(ecs::Filter& (*build)(ecs::World&))
{
    ecs::World world;
    ecs::Systems systems(world);
    systems.Add(std::make_unique<OwnsFilter>(world, build));
}

} // namespace

#ifndef NDEBUG
TEST(EcsWiringFaults, StopTheProgramWithOneLineNamingTypeAndSystem)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(RunWithoutClock(), "NeedsClock needs the service .*Clock, which no group registered");
    EXPECT_DEATH(ReadStaleInASystem(), "Get<.*Tag<0>> in .*ReadsStale on an entity that no longer exists");
    EXPECT_DEATH(NineTypeFilter(), "filter in no system includes more than 8 types; .*Tag<9>.* ignored");
    EXPECT_DEATH(NineTypeFilterInASystem(&NineIncluded),
                 "filter in .*OwnsFilter includes more than 8 types; .*Tag<9>.* ignored");
}
#else
std::vector<std::string> lines;
void Collect(std::string_view line) { lines.emplace_back(line); }

TEST(EcsWiringFaults, TakeTheSafeWayAndLogOncePerSite)
{
    ecs::SetDiagnosticSink(&Collect);
    {
        ecs::World world;
        ecs::Systems systems(world);
        auto owned = std::make_unique<NeedsClock>();
        NeedsClock& needy = *owned;
        systems.Add(std::move(owned));
        systems.Init();
        systems.Run();
        EXPECT_EQ(needy.Inits, 0); // refused: never initialised nor run
        EXPECT_EQ(needy.Runs, 0);
        systems.Destroy();
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("NeedsClock needs the service"), std::string::npos) << lines[0];

    ReadStaleInASystem();
    ReadStaleInASystem(); // the same site again: no second line
    NineTypeFilterInASystem(&NineExcluded);
    NineTypeFilter(); // after that system joined its group: no longer named after it
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[1].find("ReadsStale on an entity that no longer exists"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("OwnsFilter excludes more than 8 types"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find("filter in no system includes more than 8 types"), std::string::npos) << lines[3];
    ecs::SetDiagnosticSink(nullptr);
}
#endif
