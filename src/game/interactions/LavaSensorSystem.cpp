/*
 * Copies the touch flag from each sensor's scene behaviour into its LavaSensor component, and
 * answers a new touch with a hiss and a record of the death. LavaCollision sets the flag on the
 * behaviour, while systems such as DummyLavaProcessing and GoingRedSystem read the component.
 */
#include "game/interactions/LavaSensorSystem.h"

#include "ecs/Entity.h"
#include "game/characters/LavaSensorComponent.h"
#include "root/RunRecorder.h"
#include "root/components/LevelObjectComponents.h"
#include "root/components/SoundComponents.h"
#include "views/ViewComponents.h"

namespace Modules::Velmora {

namespace {

// The character's own object (the view's), else the sensor's parent.
std::string Who(ecs::Entity entity, const LavaSensorComponent& sensor)
{
    if (entity.Has<ViewHub::EngineView>())
        if (engine::SceneObject* object = entity.Get<ViewHub::EngineView>().GameObject.Get())
            return object->Name();
    const engine::Transform* parent = sensor.GetTransform().Parent();
    return parent ? parent->GetSceneObject().Name() : sensor.GetSceneObject().Name();
}

} // namespace

LavaSensorSystem::LavaSensorSystem(ecs::World& world) : _world(world), _filter(world.Filter<LavaSensor>().End()) {}

void LavaSensorSystem::Run(ecs::Systems&)
{
    for (ecs::Entity entity : _filter) {
        auto& sensor = entity.Get<LavaSensor>();
        LavaSensorComponent* behaviour = sensor.LavaSensorComponent.Get();
        if (!behaviour)
            continue;
        // Has to stay above the refresh: it tests the value from the previous pass, so the sensor
        // object is still on when a touch is first seen.
        if (sensor.WasInLava)
            behaviour->GetSceneObject().SetActive(false);
        const bool before = sensor.WasInLava;
        sensor.WasInLava = behaviour->WasInLava();
        // Only the change from false to true counts. Readings of false, true, true give one sound
        // and one record, on the second.
        if (sensor.WasInLava && !before) {
            _world.Get<SoundRequest>(_world.NewEntity()).Name = "lava_hiss";
            if (RunRecorder* recorder = RunRecorder::Active(*_engine))
                recorder->LavaDeath(RunRecorder::Frame(*_engine), Who(entity, *behaviour));
        }
    }
}

} // namespace Modules::Velmora
