/*
 * Drives groups of systems through Init, Run and Destroy and checks the order of calls, the
 * services they receive and the life of one-frame components. Small systems write what they see
 * into logs, vectors or their own fields for the tests to compare. Systems run in the order they
 * were added, a nested group in its own place, so a listener sees a signal only between the raiser
 * and the removal step.
 */
#include "ecs/Ecs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

struct Clock {
    int Frame = 0;
};
struct Signal {
    int Value = 0;
};

// Records Init/Run/Destroy calls under its name.
class Recorder : public ecs::IInitSystem, public ecs::IRunSystem, public ecs::IDestroySystem {
public:
    Recorder(Log& log, std::string name) : _log(log), _name(std::move(name)) {}
    void Init(ecs::Systems&) override { _log.push_back("init " + _name); }
    void Run(ecs::Systems&) override { _log.push_back("run " + _name); }
    void Destroy(ecs::Systems&) override { _log.push_back("destroy " + _name); }

private:
    Log& _log;
    std::string _name;
};

class ClockReader : public ecs::IInitSystem {
public:
    void Init(ecs::Systems& systems) override
    {
        SeenAtInit = _clock.Get();
        FromGroup = systems.Service<Clock>();
        WorldSeen = _world.Get();
    }
    ecs::Inject<Clock> _clock{this};
    ecs::Inject<ecs::World> _world{this};
    // Optional lets Init go ahead with no Signal registered; the field then tests false. Without
    // it, the absent service would count as a wiring fault.
    ecs::Inject<Signal> _missing{this, ecs::Optional};
    Clock* SeenAtInit = nullptr;
    Clock* FromGroup = nullptr;
    ecs::World* WorldSeen = nullptr;
};

// Raises a signal when the frame number is even.
class Raiser : public ecs::IRunSystem {
public:
    // Holds a reference to the test's loop counter, so the counter must outlive the system, and
    // its changes show here without a call.
    explicit Raiser(int& frame) : _frame(frame) {}
    void Run(ecs::Systems& systems) override
    {
        if (_frame % 2 == 0)
            systems.GetWorld().NewEntity().Get<Signal>().Value = _frame;
    }

private:
    int& _frame;
};

// Counts the signals visible when it runs.
class Listener : public ecs::IRunSystem {
public:
    Listener(ecs::World& world, std::vector<int>& seen) : _signals(world.Filter<Signal>().End()), _seen(seen) {}
    void Run(ecs::Systems&) override { _seen.push_back(int(_signals.Count())); }

private:
    ecs::Filter& _signals;
    std::vector<int>& _seen;
};

} // namespace

TEST(EcsSystems, InitRunDestroyDepthFirstInOrder)
{
    ecs::World world;
    Log log;
    ecs::Systems root(world);
    auto nested = std::make_unique<ecs::Systems>(world, "nested");
    nested->Add(std::make_unique<Recorder>(log, "n1")).Add(std::make_unique<Recorder>(log, "n2"));
    root.Add(std::make_unique<Recorder>(log, "a"))
        .Add(std::move(nested))
        .Add(std::make_unique<Recorder>(log, "b"));
    EXPECT_TRUE(log.empty());

    root.Init();
    root.Init(); // once only
    EXPECT_EQ(log, (Log{"init a", "init n1", "init n2", "init b"}));
    log.clear();
    root.Run();
    EXPECT_EQ(log, (Log{"run a", "run n1", "run n2", "run b"}));
    log.clear();
    root.Destroy();
    // Destroy goes forwards as Init does, not in reverse, so a system can't count on those added
    // before it being still up.
    EXPECT_EQ(log, (Log{"destroy a", "destroy n1", "destroy n2", "destroy b"}));
    log.clear();
    root.Run();
    root.Destroy();
    EXPECT_TRUE(log.empty());
}

TEST(EcsSystems, LaterRegistrationWinsAlsoInNestedGroups)
{
    ecs::World world;
    ecs::Systems root(world);
    auto nested = std::make_unique<ecs::Systems>(world, "nested");
    auto reader = std::make_unique<ClockReader>();
    // Ownership moves into the group, so a raw pointer is kept for the checks; it is good as long
    // as root lives.
    ClockReader* nestedReader = reader.get();
    nested->Add(std::move(reader));
    auto rootReaderOwned = std::make_unique<ClockReader>();
    ClockReader* rootReader = rootReaderOwned.get();
    root.Add(std::move(rootReaderOwned)).Add(std::move(nested));

    auto first = std::make_shared<Clock>();
    auto second = std::make_shared<Clock>();
    // Registered after the systems and the nested group were added: services are resolved at Init,
    // so they only have to be there by then.
    root.Register(first).Register(second);
    root.Init();

    for (ClockReader* r : {rootReader, nestedReader}) {
        EXPECT_EQ(r->SeenAtInit, second.get());
        EXPECT_EQ(r->FromGroup, second.get()); // the nested group sees the root's services
        EXPECT_EQ(r->WorldSeen, &world);
        EXPECT_FALSE(r->_missing);
    }
    EXPECT_EQ(root.Service<Clock>(), second.get());
    EXPECT_EQ(root.Service<Signal>(), nullptr);
    root.Destroy();
}

TEST(EcsSystems, OneFrameSignalReachesOnlyLaterSystemsAndIsGoneNextFrame)
{
    ecs::World world;
    int frame = 0;
    std::vector<int> early, late, afterEnd;
    ecs::Systems root(world);
    auto endFrame = std::make_unique<ecs::Systems>(world, "EndFrame");
    // Removal happens at this group's place in the order, not after the whole run.
    endFrame->OneFrame<Signal>();
    root.Add(std::make_unique<Listener>(world, early))
        .Add(std::make_unique<Raiser>(frame))
        .Add(std::make_unique<Listener>(world, late))
        .Add(std::move(endFrame))
        .Add(std::make_unique<Listener>(world, afterEnd));
    root.Init();
    // Frame 0: early counts 0, the raiser adds one, late counts 1, EndFrame removes it, afterEnd
    // counts 0. Frames 1 and 3 are odd and raise nothing.
    for (frame = 0; frame < 4; ++frame)
        root.Run();
    EXPECT_EQ(early, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(late, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(afterEnd, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(world.EntityCount(), 0u); // signal entities had nothing else and are gone

    // An entity that also has other components survives the removal step.
    ecs::Entity keeper = world.NewEntity();
    keeper.Get<Clock>();
    keeper.Get<Signal>();
    // The loop left frame at 4, which is even, so this run raises a second signal. Its entity
    // vanishes with it, while Clock keeps keeper alive.
    root.Run();
    EXPECT_TRUE(keeper.IsAlive());
    EXPECT_FALSE(keeper.Has<Signal>());
    root.Destroy();
}
