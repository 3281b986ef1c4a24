#pragma once

namespace engine {

// How AddForce and friends turn their vector into a change of motion. Every mode takes
// effect at the next physics step. The numbers are stable so content can store them
// ("force mode 2" is a velocity change).
//   Force:          continuous force;  dv = F * dt / mass
//   Acceleration:   continuous, mass ignored;  dv = a * dt
//   Impulse:        instant;  dv = J / mass
//   VelocityChange: instant, mass ignored;  dv = v
enum class ForceMode {
    Force = 0,
    Acceleration = 5,
    Impulse = 1,
    VelocityChange = 2,
};

} // namespace engine
