/*
 * Checks the text that component values are turned into for display, first directly and then
 * through the type registry. Small local structs each exercise one kind of field, and static
 * assertions check how fields are counted. Describe gives one line per field, led by its index, or
 * by its name where the type has a schema. The second test starts from an entity's type ids, looks
 * up a describer for each and feeds it the raw component pointer, so RegisterGameDescribers has to
 * run before the lookups.
 */
#include "app/GameApp.h"
#include "bridges/PositionComponents.h"
#include "ecs/ComponentDescriber.h"
#include "ecs/World.h"
#include "game/characters/CameraComponents.h"
#include "game/flow/LevelSpawnerComponents.h"
#include "game/provider/CurrencyProvider.h"
#include "game/shooting/BulletComponents.h"
#include "root/ComponentInspector.h"
#include "root/components/ProjectileComponents.h"
#include "support/EngineFixture.h"
#include "ui/core/UIScreenComponents.h"
#include "ui/hud/HudPanelComponents.h"
#include "views/ViewComponents.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using ComponentInspector::Describe;
using ComponentInspector::FieldCount;

struct Tag {};
struct Scalars {
    bool On = true;
    int Count = -3;
    float Ratio = 0.5f;
    uint8_t Small = 200;
};
// Hold is numbered 7 although it is the second entry, so the expected 7 shows that the value is
// printed and not the position. After checks that the field behind the enum is still read
// correctly.
struct WithEnum {
    enum class Mode { Idle, Hold = 7 };
    Mode Now = Mode::Hold;
    int After = 1;
};
struct WithList {
    std::vector<int> Values;
    std::vector<float> Empty;
};
// Unset stays null, to tell a reference that was never set from one whose object has died.
struct WithRefs {
    engine::Ref<engine::SceneObject> Object;
    engine::Ref<engine::Transform> Transform;
    engine::Ref<engine::SceneObject> Unset;
};
struct Inner {
    int A = 1;
    float B = 2.5f;
};
struct Nested {
    Inner In;
    std::string Name = "x";
    std::shared_ptr<int> Shared;
};
struct Maths {
    engine::Vec3 Point{1, 2, 3};
    engine::Quat Turn = engine::FromEuler({0, 90, 0});
    engine::Color Tint{1, 0, 0, 1};
};
struct Handles {
    ecs::Entity None;
    ecs::Entity Some;
};
struct Odd {
    std::map<int, int> Table; // no overload: shows as unknown
};
// The static Describe makes the inspector list the schema's fields by name, giving "Speed: 3"
// without an index.
struct Described {
    float Speed = 3;
    int Hidden = 9; // not in the schema, so not shown
    static void Describe(engine::SchemaBuilder<Described>& s) { s.Field("Speed", &Described::Speed); }
};

// A wrong count stops the build. The counts for the two game structs must change whenever a field
// is added or removed there; the 10 of Bullet matches the indices 0 to 9 expected further down.
static_assert(FieldCount<Tag>() == 0);
static_assert(FieldCount<Scalars>() == 4);
static_assert(FieldCount<Nested>() == 3); // a nested record counts as one field
static_assert(FieldCount<Modules::Velmora::BulletHit>() == 6);
static_assert(FieldCount<Modules::Velmora::Bullet>() == 10);

TEST(ComponentInspector, DescribesAggregatesFieldByField)
{
    testsupport::HeadlessEngine game;
    auto& alive = game.Create("Archer");
    auto& doomed = game.Create("Dummy");
    WithRefs refs{&alive, &alive.GetTransform(), nullptr};
    // The references are taken while the object still lives. Destroying it and stepping once
    // leaves them set but dead, which must read differently from none.
    WithRefs gone{&doomed, &doomed.GetTransform(), nullptr};
    doomed.Destroy();
    game.Step();

    ecs::World world;
    const ecs::Entity entity = world.NewEntity();
    world.Get<Tag>(entity);

    struct Case {
        const char* What;
        // A function instead of a finished string lets one table hold calls on different types,
        // each made when its case is checked.
        std::function<std::string()> Text;
        std::string Expected;
    };
    const std::vector<Case> cases = {
        {"tag", [] { return Describe(Tag{}); }, ""},
        {"scalars", [] { return Describe(Scalars{}); }, "[0] true\n[1] -3\n[2] 0.5\n[3] 200"},
        {"nested enum as its number", [] { return Describe(WithEnum{}); }, "[0] 7\n[1] 1"},
        {"list: size and the first few",
         [] { return Describe(WithList{{1, 2, 3, 4, 5}, {}}); },
         "[0] 5 items: 1, 2, 3, ...\n[1] empty"},
        {"refs alive", [&] { return Describe(refs); }, "[0] Archer\n[1] Archer\n[2] none"},
        {"refs dead", [&] { return Describe(gone); }, "[0] dead\n[1] dead\n[2] none"},
        {"nested record, string, shared pointer", [] { return Describe(Nested{}); }, "[0] {1, 2.5}\n[1] \"x\"\n[2] none"},
        {"vectors, rotations as Euler, colours",
         [] { return Describe(Maths{}); },
         "[0] (1, 2, 3)\n[1] euler (0, 90, 0)\n[2] rgba (1, 0, 0, 1)"},
        {"entities", [&] { return Describe(Handles{ecs::Entity::Null(), entity}); }, "[0] null\n[1] #0:1"},
        {"unknown field type", [] { return Describe(Odd{}); }, "[0] ?"},
        {"schema names its fields", [] { return Describe(Described{}); }, "Speed: 3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Text(), c.Expected) << c.What;

    // The handle keeps its numbers after deletion, and whether it is alive is looked up when it is
    // described: the same entity gave "#0:1" above and now gains "(dead)".
    world.DelEntity(entity);
    EXPECT_EQ(Describe(Handles{ecs::Entity::Null(), entity}), "[0] null\n[1] #0:1 (dead)");
}

// What the overlay does: the type ids of an entity's components lead to their describers.
TEST(ComponentInspector, RegistryRendersTheGamesComponents)
{
    app::RegisterGameDescribers();
    testsupport::HeadlessEngine game;
    auto& tip = game.Create("ArrowTip");

    ecs::World world;
    const ecs::Entity arrow = world.NewEntity();
    // Get adds the component when the entity lacks it. Fields not assigned below appear in the
    // expected text with their defaults.
    auto& bullet = world.Get<Modules::Velmora::Bullet>(arrow);
    bullet.Speed = 12;
    bullet.Direction = {1, 0, 0};
    bullet.ForwardPoint = &tip.GetTransform();
    bullet.Source = Modules::Velmora::BulletSource::Enemy;
    world.Get<Modules::Velmora::ConsumeBullet>(arrow);

    // Keyed by type name, so the order in which the world lists the component types does not
    // matter.
    std::map<std::string, std::string> shown;
    for (ecs::TypeId type : world.ComponentTypes(arrow)) {
        ecs::ComponentDescriber describe = ecs::DescriberOf(type);
        // This must be an ASSERT, because the next line calls through the pointer.
        ASSERT_NE(describe, nullptr) << ecs::World::ComponentTypeName(type);
        // The pointer is untyped, so the describer and the component must come from the same type
        // id.
        shown[std::string(ecs::World::ComponentTypeName(type))] = describe(world.ComponentPtr(arrow, type));
    }
    // A component without fields gives empty text, as Tag does above.
    EXPECT_EQ(shown["Modules::Velmora::ConsumeBullet"], "");
    EXPECT_EQ(shown["Modules::Velmora::Bullet"], "[0] 12\n[1] 0\n[2] (1, 0, 0)\n[3] 0\n[4] ArrowTip\n[5] none\n"
                                                 "[6] none\n[7] none\n[8] 1\n[9] 0");

    // One type of each layer's registration: a layer left out of RegisterGameDescribers shows.
    const std::vector<std::pair<const char*, ecs::TypeId>> layers = {
        {"views", ecs::TypeIdOf<Modules::ViewHub::EngineView>()},
        {"bridges", ecs::TypeIdOf<Modules::Positioning::Position>()},
        {"characters", ecs::TypeIdOf<Modules::CameraUtils::ShakeCamera>()},
        {"shooting", ecs::TypeIdOf<Modules::Velmora::BulletHit>()},
        {"flow", ecs::TypeIdOf<Modules::LevelSpawner::AddressableLevelAsset>()},
        {"ui core", ecs::TypeIdOf<UICoreECS::UIScreen>()},
        {"hud", ecs::TypeIdOf<Modules::Velmora::UI::LevelInfoPanelComponent>()},
        {"providers", ecs::TypeIdOf<Modules::Velmora::CurrencyChangedSignal>()},
    };
    // Only the presence of a describer is checked, with EXPECT so that one run names every layer
    // that is absent.
    for (const auto& [layer, type] : layers)
        EXPECT_NE(ecs::DescriberOf(type), nullptr) << layer;
}

} // namespace
