/*
 * Turns a press into two request entities, a click sound and a request to play the saved level,
 * for other code to act on.
 */
#include "ui/hud/PlayLevelButton.h"

#include "ecs/World.h"
#include "engine/content/Schema.h"
#include "root/components/LevelMapComponents.h"
#include "root/components/SoundComponents.h"

namespace Modules::Velmora::UI {

void PlayLevelButton::Describe(engine::SchemaBuilder<PlayLevelButton>& s) { s.Inherit<UICoreECS::WordEventButton>(); }

void PlayLevelButton::Do()
{
    // Without a world the press is ignored.
    if (ecs::World* world = _world.Get()) {
        world->Get<SoundRequest>(world->NewEntity()).Name = "click";
        world->Get<PlayLevelRequest>(world->NewEntity()).Level = PlayLevelRequest::Saved;
    }
}

} // namespace Modules::Velmora::UI
