#pragma once

namespace Modules::Velmora {

// Gives the world view a describer for the character layer's components: cameras, shakes,
// camera switches, ragdolls and level objects.
void RegisterCharacterDescribers();

} // namespace Modules::Velmora
