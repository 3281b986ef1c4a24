#pragma once

#include "root/components/EngineRefs.h"

#include <cstdint>

namespace Modules::Velmora {

enum class BulletSource : int32_t { Player = 0, Enemy = 1 };

struct Bullet {
    float Speed = 0;
    float GravityModifier = 0;
    engine::Vec3 Direction{0};
    int RemainingRichochetes = 0;
    TransformRef ForwardPoint;
    ParticlesRef RichocheteParticles;
    ParticlesRef BloodParticles;
    ParticlesRef BlackParticles;
    BulletSource Source = BulletSource::Player;
    float Impulse = 0;
};

struct RotateThis {
    TransformRef TransformForRotate;
};

// The level's remaining shots; no BulletsInfo at all means no ammunition is left.
struct BulletsInfo {
    int BulletsAmmount = 0;
};

struct AbleToRicocheted {};
struct ConsumeBullet {};
struct CanKillByCollide {};

} // namespace Modules::Velmora
