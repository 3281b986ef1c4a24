// The registry of view blueprints, the allocator system and the view module's provider.

#include "views/ViewTestHost.h"

#include "views/EntityRef.h"
#include "views/ViewAllocatorSystem.h"
#include "views/ViewComponents.h"
#include "views/ViewHub.h"
#include "views/ViewHubError.h"
#include "views/ViewHubProvider.h"

#include <string>
#include <vector>

using namespace Modules::ViewHub;
using viewtest::HostTest;

namespace {

class ViewHubTest : public HostTest {
protected:
    ViewHubTest()
    {
        // The registry is keyed by this "id", not by the object's name or the asset path: "crate",
        // not "Crate".
        Assets.Provide("prefabs/crate.json", R"({"name": "Crate", "behaviours": [{"type": "ViewElement", "id": "crate"}]})");
        Assets.Provide("prefabs/coin.json", R"({"name": "Coin", "position": [2, 3, 0],
            "behaviours": [{"type": "ViewElement", "id": "coin"}], "children": [{"name": "Mesh"}]})");
        Assets.Provide("prefabs/gem.json", R"({"name": "Gem", "behaviours": [{"type": "ViewElement", "id": "gem"}]})");
        // With no ViewElement among its behaviours, this blueprint makes Init throw ViewTypeError
        // wherever a hub or a group lists it.
        Assets.Provide("prefabs/plain.json", R"({"name": "Plain"})");
        Assets.Provide("config/fx.json", R"({"type": "ViewElementGroup", "id": "fx",
            "Views": ["prefabs/coin.json", null, "prefabs/gem.json"]})");
    }

    std::shared_ptr<ViewHub> Hub(const std::string& fields)
    {
        // The counter gives each hub its own key, from config/hub0.json up. Tests that write
        // "config/hub0.json" into a provider need their Hub call to be the first one. `fields` is
        // spliced into the object, so it comes without outer braces.
        return Config<ViewHub>("config/hub" + std::to_string(_hubs++) + ".json", R"({"type": "ViewHub", )" + fields + "}");
    }
    static bool Has(const ViewHub& hub, const char* id)
    {
        try {
            // Only a failed lookup counts as "not there"; other exceptions pass through and fail
            // the test.
            return hub.View(id).ID() == id;
        } catch (const ViewLookupError&) {
            return false;
        }
    }

    ecs::World Ecs;

private:
    int _hubs = 0;
};


TEST_F(ViewHubTest, RegistersPlainViewsAndGroupsAndAllocatesAFreshCopyEachTime)
{
    auto hub = Hub(R"("_viewElements": ["prefabs/crate.json"], "_viewGroups": ["config/fx.json"])");
    hub->Init();
    EXPECT_TRUE(Has(*hub, "crate"));
    EXPECT_TRUE(Has(*hub, "coin"));
    EXPECT_TRUE(Has(*hub, "gem"));
    EXPECT_EQ(hub->Group("fx").Items.size(), 2u); // the empty entry is skipped

    ecs::Entity first = Ecs.NewEntity(), second = Ecs.NewEntity();
    hub->Allocate("coin", Scene(), first, Ecs);
    hub->Allocate("coin", Scene(), second, Ecs);
    const EngineView& a = Ecs.Get<EngineView>(first);
    const EngineView& b = Ecs.Get<EngineView>(second);
    ASSERT_TRUE(a.GameObject && b.GameObject);
    EXPECT_NE(a.GameObject.Get(), b.GameObject.Get());
    EXPECT_EQ(a.id, "coin");
    EXPECT_EQ(a.Transform->Position(), engine::Vec3(2, 3, 0)); // the blueprint's own place
    EXPECT_EQ(a.GameObject->GetBehaviour<EntityRef>()->Entity, first);
    EXPECT_EQ(b.GameObject->GetBehaviour<EntityRef>()->Entity, second);

    // A second Init starts from scratch.
    hub->Init();
    // The same ids register again without a DuplicateViewError, and gem shows that the groups are
    // read again too.
    EXPECT_TRUE(Has(*hub, "gem"));
}

TEST_F(ViewHubTest, UnknownKeysFailAndSpawnNothing)
{
    auto hub = Hub(R"("_viewElements": ["prefabs/crate.json"])");
    hub->Init();
    // Counted before the failing call, so an object left behind by a half-done Allocate would show
    // up below.
    const size_t objects = Scene().ObjectCount();
    ecs::Entity entity = Ecs.NewEntity();
    EXPECT_THROW(hub->Allocate("barrel", Scene(), entity, Ecs), ViewLookupError);
    EXPECT_THROW(hub->View("barrel"), ViewLookupError);
    // "crate" is a registered view, yet Group does not find it: a view id is no group id.
    EXPECT_THROW(hub->Group("crate"), ViewLookupError);
    EXPECT_EQ(Scene().ObjectCount(), objects);
    EXPECT_FALSE(Ecs.Has<EngineView>(entity));
}

TEST_F(ViewHubTest, InitStopsAtTheFirstBadEntryKeepingTheOnesBefore)
{
    Assets.Provide("config/bad_group.json", R"({"type": "ViewElementGroup", "id": "bad",
        "Views": ["prefabs/plain.json"]})");
    // Its Views list is empty, so the group id "fx" is the only thing that can clash.
    Assets.Provide("config/fx_again.json", R"({"type": "ViewElementGroup", "id": "fx", "Views": []})");
    // Kept is an id that must still be found after the throw, Lost one that must not be, or null
    // when there is none to check. Duplicate picks the expected error type.
    struct Case {
        const char* Fields;
        const char* Kept;
        const char* Lost;
        bool Duplicate;
    };
    // Plain views register before groups: in the second case coin is already in when fx brings it
    // again, so Init throws before it reaches gem. A null entry among the plain views is an error,
    // unlike one inside a group.
    const Case cases[] = {
        {R"("_viewElements": ["prefabs/crate.json", "prefabs/crate.json", "prefabs/gem.json"])", "crate", "gem", true},
        {R"("_viewElements": ["prefabs/coin.json"], "_viewGroups": ["config/fx.json"])", "coin", "gem", true},
        {R"("_viewGroups": ["config/fx.json", "config/fx_again.json"], "_viewElements": ["prefabs/crate.json"])",
         "gem", nullptr, true},
        {R"("_viewElements": ["prefabs/crate.json", "prefabs/plain.json", "prefabs/gem.json"])", "crate", "gem", false},
        {R"("_viewElements": ["prefabs/crate.json", null, "prefabs/gem.json"])", "crate", "gem", false},
        {R"("_viewElements": ["prefabs/crate.json"], "_viewGroups": ["config/bad_group.json", "config/fx.json"])",
         "crate", "coin", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fields);
        auto hub = Hub(c.Fields);
        if (c.Duplicate)
            EXPECT_THROW(hub->Init(), DuplicateViewError);
        else
            EXPECT_THROW(hub->Init(), ViewTypeError);
        EXPECT_TRUE(Has(*hub, c.Kept));
        if (c.Lost) {
            EXPECT_FALSE(Has(*hub, c.Lost));
        }
    }
}

TEST_F(ViewHubTest, AllocatorServesRequestsRaisedBeforeItOnceAndTheEndOfFrameDropsTheRest)
{
    // The returned hub is not needed; the call is there to provide config/hub0.json, which the
    // provider below refers to. Init is left to the provider.
    Hub(R"("_viewElements": ["prefabs/crate.json"])");
    auto provider = Config<ViewHubProvider>("config/views.json", R"({"type": "ViewHubProvider", "_hub": "config/hub0.json"})");
    // Shared by both probes and raised by the last one to run, so within one frame both see the
    // same number.
    int frame = 0;
    ecs::Entity early, late, unknown;
    auto before = Probe([&](ecs::World& world) {
        if (frame == 0) {
            early = world.NewEntity();
            world.Get<AllocateView>(early).id = "crate";
            unknown = world.NewEntity();
            world.Get<AllocateView>(unknown).id = "barrel";
        }
    });
    auto after = Probe([&](ecs::World& world) {
        // Raised after the allocator has run in frame 1. The end of that frame drops the request,
        // so the allocator does not find it in frame 2.
        if (frame == 1) {
            late = world.NewEntity();
            world.Get<AllocateView>(late).id = "crate";
        }
        ++frame;
    });
    // The order is what the test rests on: `before` raises its requests ahead of the allocator,
    // `after` behind it.
    Host({before, provider, after});
    // Spawning puts an EntityRef on the object, so counting them counts the spawned crates.
    auto crates = [&] { return Scene().FindBehaviours<EntityRef>().Count(); };

    Step();
    EXPECT_EQ(crates(), 1u);
    EXPECT_TRUE(World().Has<EngineView>(early));
    // A served request is taken off its entity; left there, it would spawn another crate in the
    // next frame.
    EXPECT_FALSE(World().Has<AllocateView>(early));
    EXPECT_TRUE(Log.Contains("no view with ID \"barrel\""));
    Step(2);
    EXPECT_EQ(crates(), 1u);
    EXPECT_FALSE(World().IsAlive(late)); // its only component was the request
    // The failed request was also its entity's only component, so dropping it ends the entity.
    EXPECT_FALSE(World().IsAlive(unknown));

    // The provider installed the view reset: the entity takes its object with it.
    engine::Ref<engine::SceneObject> crate = World().Get<EngineView>(early).GameObject;
    // The ref was copied out of the view first, because the view goes away with the entity.
    World().DelEntity(early);
    Step();
    EXPECT_FALSE(crate);
}

TEST_F(ViewHubTest, ProviderNamesItsGroupAfterTheAssetAndReportsABadHubInOneLine)
{
    Hub(R"("_viewElements": ["prefabs/plain.json"])");
    auto provider = Config<ViewHubProvider>("config/views.json", R"({"type": "ViewHubProvider", "_hub": "config/hub0.json"})");
    ecs::Systems main(Ecs), endFrame(Ecs, "EndFrame");
    // GetSystems is called directly, without a host. The hub's failure ends up in the log instead
    // of being thrown, and a group still comes back.
    auto group = provider->GetSystems(Ecs, endFrame, main);
    // Taken from the key "config/views.json" without folder and extension.
    EXPECT_EQ(group->Name(), "views");
    EXPECT_EQ(Log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(Log.Contains("config/views.json")) << Log.Lines().back().Text;
    EXPECT_TRUE(Log.Contains("prefabs/plain.json is not a view element"));
}

} // namespace
