/*
 * Reads a rotation's Y Euler angle through the engine's conversion.
 */
#include "game/shooting/ShotMath.h"

namespace Modules::Velmora::Shooting::ShotMath {

float Yaw(const engine::Quat& rotation) { return engine::ToEuler(rotation).y; }

} // namespace Modules::Velmora::Shooting::ShotMath
