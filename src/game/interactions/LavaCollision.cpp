/*
 * Handles one contact between a fluid particle and another object. Touching a sensor only sets a
 * flag on it, while touching water switches the drop off, asks the LavaFxManager for steam and
 * leaves a stone where the drop was. The stones come from the manager's LavaConfig.
 */
#include "game/interactions/LavaCollision.h"

#include "engine/content/Blueprint.h"
#include "engine/core/Engine.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/platform/Random.h"
#include "engine/core/Scene.h"
#include "engine/audio/SoundBoard.h"
#include "engine/fluid/FluidParticle.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/LavaSensorComponent.h"
#include "game/interactions/LavaConfig.h"
#include "game/interactions/LavaFxManager.h"

namespace Modules::Velmora {

void LavaCollision::Describe(engine::SchemaBuilder<LavaCollision>&) {}

void LavaCollision::OnCollision(engine::SceneObject& thisParticle, engine::SceneObject& other)
{
    // Equal tags match neither case below, so contacts within one fluid leave early.
    if (thisParticle.Tag() == other.Tag())
        return;
    if (thisParticle.CompareTag("Lava") && other.CompareTag("LavaSensor"))
        if (auto* sensor = other.GetBehaviour<LavaSensorComponent>())
            sensor->wasInLava = true;
    if (!thisParticle.CompareTag("Lava") || !other.CompareTag("Water"))
        return;

    if (auto* particle = thisParticle.GetBehaviour<engine::FluidParticle>())
        particle->Deactivate();
    else
        thisParticle.SetActive(false);
    const engine::Vec3 at = thisParticle.GetTransform().Position();
    const LavaConfig* config = nullptr;
    // Hisses as long as water keeps meeting lava, fading out after.
    if (auto* sounds = GetEngine().TryService<engine::SoundBoard>())
        sounds->Hold("lava_hiss", 0.8f, 1.0f);
    // Without a manager there is no steam and config stays null, which leads to the plain ball at
    // the end.
    if (LavaFxManager* fx = LavaFxManager::Instance()) {
        fx->CallSteam(at);
        config = fx->LavaConfig.get();
    }
    engine::Transform* parent = GetTransform().Parent();
    engine::Scene& scene = GetSceneObject().GetScene();
    auto* random = GetEngine().TryService<engine::Random>();
    if (config && !config->Stones.empty()) {
        // The pick indexes Stones directly, so three stones need a result of 0, 1 or 2. Without a
        // random service the first stone is taken.
        const int pick = random ? random->Range(0, int(config->Stones.size())) : 0;
        if (const engine::Blueprint* stone = config->Stones[size_t(pick)].get()) {
            const float turn = float(random ? random->Range(0, 360) : 0);
            // Keeps the drop's x and y but sets a fixed depth, and turns the stone about the
            // vertical axis by a whole number of degrees.
            scene.Instantiate(*stone, engine::Vec3(at.x, at.y, -0.15f),
                              glm::angleAxis(glm::radians(turn), engine::Vec3(0, 1, 0)), parent);
        }
        // Also reached when the picked slot is empty, so that contact leaves neither stone nor
        // ball.
        return;
    }
    // No configured stones: a plain half-size ball marks the spot.
    engine::SceneObject& ball = scene.CreateObject("Sphere", parent);
    ball.GetTransform().SetPosition(at);
    ball.GetTransform().SetLocalScale(engine::Vec3(0.5f));
    ball.AddBehaviour<engine::MeshRenderer>(engine::PrimitiveType::Sphere);
    ball.AddBehaviour<engine::SphereCollider>();
}

} // namespace Modules::Velmora
