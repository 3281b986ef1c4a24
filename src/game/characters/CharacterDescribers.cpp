/*
 * Registers the character layer's component types with the inspector in a single call.
 */
#include "game/characters/CharacterDescribers.h"

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/graphics/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CameraComponents.h"
#include "game/characters/LevelObjectTemplate.h"
#include "game/characters/Limb.h"
#include "game/characters/RagdollComponent.h"
#include "root/ComponentInspector.h"

namespace Modules::Velmora {

void RegisterCharacterDescribers()
{
    using namespace Modules::CameraUtils;
    // VirtualCamera here is the component from CameraUtils, brought in by the using directive; the
    // engine's class of the same name would need its engine:: prefix.
    ComponentInspector::RegisterDescribers<VirtualCamera, ShakeCamera, SwitchCameraTag, RagdollComponent, LevelObject>();
}

} // namespace Modules::Velmora
