#include "game/interactions/RopeCutSystem.h"

#include "ecs/Entity.h"
#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/RopePartContainer.h"
#include "root/components/LevelFlowComponents.h"
#include "root/components/LevelObjectComponents.h"
#include "services/analytics/VibrationController.h"

#include <algorithm>
#include <memory>

namespace Modules::Velmora {

namespace {

int RandomCutIndex(const engine::Engine& eng, int linkCount)
{
    // A blast names no link: somewhere between the anchor and the last link.
    auto* random = eng.TryService<engine::Random>();
    return random ? random->Range(1, linkCount - 1) : 1;
}

int CutIndex(const engine::Engine& eng, const std::vector<RopePartRef>& links, const ColliderRef& placeForCut)
{
    const int n = int(links.size());
    if (!placeForCut)
        return RandomCutIndex(eng, n);
    for (int i = 0; i < n; ++i)
        if (const RopePartContainer* link = links[i].Get(); link && link->Collider == placeForCut)
            return i;
    return 1;
}

void Push(const RopePartRef& link, const engine::Vec3& force)
{
    if (RopePartContainer* part = link.Get())
        if (engine::Rigidbody* body = part->rBody.Get())
            body->AddForce(force, engine::ForceMode::Acceleration);
}

void MoveToCutLayer(const std::vector<RopePartRef>& links)
{
    for (const RopePartRef& ref : links) {
        RopePartContainer* link = ref.Get();
        if (!link)
            continue;
        link->GetSceneObject().SetLayer(RopeCutSystem::CutRopeLayer);
        if (engine::Collider* collider = link->Collider.Get())
            collider->GetSceneObject().SetLayer(RopeCutSystem::CutRopeLayer);
    }
}

} // namespace

RopeCutSystem::RopeCutSystem(ecs::World& world) : filter(world.Filter<Rope, RopeCutTag>().End()) {}

void RopeCutSystem::Run(ecs::Systems&)
{
    for (ecs::Entity kept : filter) {
        Rope& rope = kept.Get<Rope>();
        if (rope.AlreadyCut)
            continue;
        const RopeCutTag cut = kept.Get<RopeCutTag>();

        // The detached half. Unlike the kept half it has no view, so it is tied to the level
        // here: it goes with the level instead of lingering into the next one.
        ecs::Entity detachedEntity = world->NewEntity();
        Rope& detached = detachedEntity.Get<Rope>();
        detached.AlreadyCut = true;
        detached.LineRenderer = rope.ReserveRenderer;
        detached.RopeParts = std::make_shared<std::vector<RopePartRef>>();
        detachedEntity.Get<LevelSpawner::LevelEntityTag>();
        rope.AlreadyCut = true;
        kept.Del<PrincessRope>();

        if (!rope.RopeParts)
            rope.RopeParts = std::make_shared<std::vector<RopePartRef>>();
        auto& links = *rope.RopeParts;
        auto& loose = *detached.RopeParts;
        const int n = int(links.size());
        if (n == 0)
            continue;
        // A one-link rope can only come off at that link.
        const int k = std::clamp(CutIndex(*_engine, links, cut.PlaceForCut), std::min(1, n - 1), n - 1);
        loose.assign(links.begin() + k + 1, links.end());
        links.resize(size_t(k) + 1);

        if (RopePartContainer* at = links[k].Get())
            at->RemoveJoint();
        const engine::Vec3 force = cut.HitDirection * CutForce;
        Push(links[k], force);
        // A cut at the last link leaves nothing hanging on the other side to push.
        if (!loose.empty())
            Push(loose.front(), force);
        if (RopePartContainer* extra = rope.RemoveJointOnCut.Get())
            extra->RemoveJoint();
        MoveToCutLayer(links);
        MoveToCutLayer(loose);
        if (auto* haptics = VibrationController::Instance())
            haptics->SmallVibrate();
    }
}

} // namespace Modules::Velmora
