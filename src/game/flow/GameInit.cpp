/*
 * Creates a NextLevelState in the world once, when the system is initialised.
 */
#include "game/flow/GameInit.h"

#include "root/components/StateFactory.h"

namespace Modules::Velmora {

void GameInit::Init(ecs::Systems&) { EventGroup::StateFactory::CreateState<EventGroup::NextLevelState>(_world); }

} // namespace Modules::Velmora
